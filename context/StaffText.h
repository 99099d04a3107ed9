#pragma once

#include <QCoreApplication>
#include <QString>

namespace kestrin {

// A message that the staff read and that is also kept (the activity log, a field of the books,
// a file): the staff read it in their language, the kept copy is the program's own text, the
// same whatever language the workstation that wrote it had. Its source is marked with
// QT_TRANSLATE_NOOP(context, ...) so that the translation tools find it.
struct StaffText
{
    QString kept;  // the program's own text
    QString shown; // in the staff's language

    // The text with its %1, %2 ... filled in at once (a value holding "%2" stays as it is).
    template <typename... Values>
    static StaffText of(const char* context, const char* source, const Values&... values)
    {
        const QString own = QString::fromUtf8(source);
        const QString translated = QCoreApplication::translate(context, source);
        if constexpr (sizeof...(Values) == 0)
            return {own, translated};
        else
            return {own.arg(values...), translated.arg(values...)};
    }
};

} // namespace kestrin
