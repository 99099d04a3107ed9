#pragma once

#include <QString>
#include <QStringView>

namespace kestrin {

// The text without the blanks (spaces) around it. Only the space counts as a blank here, as in
// the values the scanners and the amount cleaner hand on.
QStringView TrimBlanks(QStringView text);

// The text without its surrounding blanks, or the single blank " " that stands for "nothing"
// when no other character is left.
QString BlankIfEmpty(QStringView text);
// The same; a text without blanks around it is handed back as it is, uncopied.
QString BlankIfEmpty(const QString& text);

} // namespace kestrin
