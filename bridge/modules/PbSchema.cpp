/*
 * Keeps the loaded descriptor files in m_database and resolves type names through m_pool, which
 * builds descriptors from that database when first asked. Load parses a set, sorts out files
 * already known, tries the rest in a throwaway pool and only then adds them to the database.
 * Descriptors handed out belong to m_pool and live as long as the PbSchema.
 */
#include "bridge/modules/PbSchema.h"

#include <algorithm>
#include <climits>

#include <google/protobuf/descriptor.pb.h>

namespace gp = google::protobuf;

// Keeps the first build error of a pool, so nothing goes to libprotobuf's own log.
class PbSchema::Errors : public gp::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& filename, const std::string& element, const gp::Message*, ErrorLocation,
                  const std::string& message) override {
        if (first.empty()) first = filename + (element.empty() ? "" : ": " + element) + ": " + message;
    }
    void AddWarning(const std::string&, const std::string&, const gp::Message*, ErrorLocation,
                    const std::string&) override {}
    std::string first;
};

// The pool stores raw pointers to the database and the collector, so both members must be declared
// before m_pool, to be built earlier and destroyed later.
PbSchema::PbSchema() : m_errors(std::make_unique<Errors>()), m_pool(&m_database, m_errors.get()) {}

// Defined here because Errors, which m_errors owns, is an incomplete type outside this source
// file.
PbSchema::~PbSchema() = default;

std::string PbSchema::Load(std::string_view serializedSet) {
    // Guards the cast to int below, which ParseFromArray's signature requires.
    if (serializedSet.size() > INT_MAX) return "descriptor set is too large";
    gp::FileDescriptorSet set;
    if (!set.ParseFromArray(serializedSet.data(), static_cast<int>(serializedSet.size())))
        return "not a serialized FileDescriptorSet";

    gp::SimpleDescriptorDatabase incoming;
    std::vector<std::string> added;
    for (const gp::FileDescriptorProto& file : set.file()) {
        if (file.name().empty()) return "descriptor set holds a file without a name";
        gp::FileDescriptorProto known;
        if (m_database.FindFileByName(file.name(), &known) || incoming.FindFileByName(file.name(), &known)) {
            // A file from an earlier set is passed over when its bytes match, so sets that share
            // imports can be loaded one after another.
            if (known.SerializeAsString() != file.SerializeAsString())
                return "file " + file.name() + " is already loaded with different content";
            continue;
        }
        if (!incoming.Add(file)) return "file " + file.name() + " defines a name twice";
        added.push_back(file.name());
    }

    // Build every file, old and new, in a scratch pool first: the live pool only ever sees sets that
    // build, and a name defined twice across sets is caught even when no file imports the other.
    gp::MergedDescriptorDatabase both(&m_database, &incoming);
    Errors errors;
    gp::DescriptorPool scratch(&both, &errors);
    // Asking for a file by name is what makes the lazy pool build it.
    for (const std::vector<std::string>* names : {&m_fileNames, &added}) {
        for (const std::string& name : *names) {
            if (scratch.FindFileByName(name) == nullptr)
                return errors.first.empty() ? "file " + name + " does not build" : errors.first;
        }
    }
    for (const gp::FileDescriptorProto& file : set.file()) {
        if (std::find(added.begin(), added.end(), file.name()) == added.end()) continue;
        if (!m_database.Add(file)) return "file " + file.name() + " conflicts with a loaded file";
        m_fileNames.push_back(file.name());
    }
    return {};
}

namespace {
std::string FullName(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return std::string(name);
}
}  // namespace

const gp::Descriptor* PbSchema::FindMessage(std::string_view name) const {
    return m_pool.FindMessageTypeByName(FullName(name));
}

const gp::EnumDescriptor* PbSchema::FindEnum(std::string_view name) const {
    return m_pool.FindEnumTypeByName(FullName(name));
}

// Sorts once per message and caches the list. The encoder iterates over the returned reference
// while nested messages add entries, so m_fieldOrder must be a container that keeps references
// valid on insertion. Descriptor pointers can serve as keys because m_pool keeps them in place for
// its whole life.
const std::vector<const gp::FieldDescriptor*>& PbSchema::FieldsByNumber(const gp::Descriptor* message) const {
    auto found = m_fieldOrder.find(message);
    if (found != m_fieldOrder.end()) return found->second;
    std::vector<const gp::FieldDescriptor*> fields;
    for (int i = 0; i < message->field_count(); ++i) fields.push_back(message->field(i));
    std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->number() < b->number(); });
    return m_fieldOrder.emplace(message, std::move(fields)).first->second;
}
