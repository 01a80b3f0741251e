/*
 * Maps a schema field type to the wire type that goes in the tag of a single value, so that tag
 * and value encoding agree.
 */
#pragma once

#include <google/protobuf/descriptor.h>

#include "bridge/modules/PbWire.h"

// The wire type a field's values travel with (packed repeated scalars aside).
inline PbWire::WireType PbFieldWireType(const google::protobuf::FieldDescriptor* field) {
    using FD = google::protobuf::FieldDescriptor;
    switch (field->type()) {
        case FD::TYPE_DOUBLE:
        case FD::TYPE_FIXED64:
        case FD::TYPE_SFIXED64:
            return PbWire::Fixed64;
        case FD::TYPE_FLOAT:
        case FD::TYPE_FIXED32:
        case FD::TYPE_SFIXED32:
            return PbWire::Fixed32;
        case FD::TYPE_STRING:
        case FD::TYPE_BYTES:
        case FD::TYPE_MESSAGE:
            return PbWire::Length;
        case FD::TYPE_GROUP:
            return PbWire::StartGroup;
        // Covers bool, enum and the int, uint and sint types, which all travel as varints.
        default:
            return PbWire::Varint;
    }
}
