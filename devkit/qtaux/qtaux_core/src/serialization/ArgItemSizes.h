#pragma once

#include "ArgList.h"

namespace arg_item_sizes {

// Whole size of an item of a fixed-size tag, tag included; 0 for every other
// tag, whose bytes need their length prefix or a walk.
constexpr qint64 fixedItemSize(qint8 tag)
{
    using Tag = ArgList::ValueType::Value;
    switch (tag) {
    case Tag::Bool:
    case Tag::Int8:
    case Tag::UInt8:
        return 2;
    case Tag::Int16:
    case Tag::UInt16:
        return 3;
    case Tag::Int32:
    case Tag::UInt32:
    case Tag::Float:
        return 5;
    case Tag::Int64:
    case Tag::UInt64:
    case Tag::Double:
    case Tag::Point:
    case Tag::Size:
        return 9;
    case Tag::Rect:
        return 17;
    default:
        return 0;
    }
}

// Element size of the count-prefixed items whose payload holds nothing to
// walk (the byte-like ones count bytes); 0 for every other tag.
constexpr qint64 flatElementSize(qint8 tag)
{
    using Tag = ArgList::ValueType::Value;
    switch (tag) {
    case Tag::Int8Vector:
    case Tag::UInt8Vector:
    case Tag::ByteArray:
    case Tag::String:
        return 1;
    case Tag::Int16Vector:
    case Tag::UInt16Vector:
        return 2;
    case Tag::Int32Vector:
    case Tag::UInt32Vector:
    case Tag::FloatVector:
        return 4;
    case Tag::Int64Vector:
    case Tag::UInt64Vector:
    case Tag::DoubleVector:
        return 8;
    default:
        return 0;
    }
}

} // namespace arg_item_sizes
