#include "pcsdk/LoginWindowEntry.h"

#include "ui/UIManager.h"

namespace {

std::function<void()>& Opener() {
    static std::function<void()> opener;
    return opener;
}

}  // namespace

void LoginWindowEntry::Open() {
    if (Opener())
        Opener()();
    else
        (void)UIManager::ShowAsync(WindowName);
}

void LoginWindowEntry::SetOpener(std::function<void()> opener) {
    Opener() = std::move(opener);
}
