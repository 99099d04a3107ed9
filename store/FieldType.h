#pragma once

#include <QString>
#include <optional>

namespace kestrin {

// Field kinds, numbered as the schema file writes them (the classic DAO type codes).
enum class FieldType
{
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
};

std::optional<FieldType> fieldTypeFromCode(int code);
bool isWholeNumber(FieldType type);

// A column as the store knows it: the real spelling of its name, its kind and its width.
struct Column
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters for text; 0 when the width is not fixed
};

} // namespace kestrin
