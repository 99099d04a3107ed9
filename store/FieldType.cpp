/*
 * Maps schema-file type codes to FieldType, giving nullopt for numbers the enum does not name,
 * such as 9 or 11, and tells which kinds hold whole numbers.
 */
#include "store/FieldType.h"

namespace kestrin {

std::optional<FieldType> fieldTypeFromCode(int code)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 12:
        return FieldType(code);
    default:
        return std::nullopt;
    }
}

bool isWholeNumber(FieldType type)
{
    return type == FieldType::Boolean || type == FieldType::Byte || type == FieldType::Integer ||
           type == FieldType::Long;
}

} // namespace kestrin
