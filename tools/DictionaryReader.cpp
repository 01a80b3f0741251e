#include "tools/DictionaryReader.h"

#include "tools/NumberText.h"

std::string DictionaryReader::FormatNumber(double value) {
    return NumberText::FormatDouble(value);
}

int64_t DictionaryReader::ParseInt64(std::string_view text) {
    return NumberText::ParseInt64(text).value_or(0);
}
