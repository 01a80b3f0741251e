#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>

// The message and enum types one Lua state's pb module knows: every file of every descriptor set
// loaded so far. Files are kept as protos and built into descriptors on first use.
class PbSchema {
public:
    PbSchema();
    ~PbSchema();
    PbSchema(const PbSchema&) = delete;
    PbSchema& operator=(const PbSchema&) = delete;

    // Adds the files of a serialized FileDescriptorSet. A set is taken whole or not at all; a file
    // loaded again with the same content is accepted. Returns an empty text on success, else why not.
    std::string Load(std::string_view serializedSet);

    // Full names, with or without the leading dot.
    const google::protobuf::Descriptor* FindMessage(std::string_view name) const;
    const google::protobuf::EnumDescriptor* FindEnum(std::string_view name) const;

    // The fields of a message in field-number order, the order they are written in.
    const std::vector<const google::protobuf::FieldDescriptor*>& FieldsByNumber(
        const google::protobuf::Descriptor* message) const;

private:
    class Errors;

    std::unique_ptr<Errors> m_errors;
    google::protobuf::SimpleDescriptorDatabase m_database;
    std::vector<std::string> m_fileNames;
    google::protobuf::DescriptorPool m_pool;
    mutable std::unordered_map<const google::protobuf::Descriptor*,
                               std::vector<const google::protobuf::FieldDescriptor*>>
        m_fieldOrder;
};
