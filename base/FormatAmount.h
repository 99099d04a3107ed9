#pragma once

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace kestrin {

class Money;

// A value that the amount modes (2 and 3) cannot read as a number, e.g. "1,2,3" or a lone "-".
class AmountConversionError : public std::runtime_error
{
public:
    explicit AmountConversionError(const QString& value);
    QString value() const { return m_value; }

private:
    QString m_value;
};

// Cleans a value before it is stored or compared, every character upper-cased first:
//   0 text            apostrophe becomes "´", everything else kept; empty gives " "
//   1 number text     digits , . - kept, the rest dropped; empty gives "0"
//   2 amount          digits , - kept; "." becomes "," when exactly two characters follow it
//                     and is kept otherwise; read with a decimal comma ("." groups thousands)
//                     and written as "##,###,##0.00" with a decimal comma: 1234.50 -> 1.234,50
//   3 unsigned amount as 2 without "-" and without the point rule
//   4 decimal point   digits kept, "," becomes ".", the rest dropped
//   5 decimal comma   digits kept, "." becomes ",", the rest dropped
// Any other mode gives "0". The reading and writing of modes 2 and 3 do not depend on the
// machine's locale. Modes 2 and 3 throw AmountConversionError for text they cannot read.
//
// The value is replaced by the text that was cleaned (trimmed of blanks; " " for a null
// value). Numbers are taken as text with a decimal comma and no grouping ("1234,5"), the form
// the hotel's machines have always given them, so that mode 2 formats them as amounts.
QString FormatAmount(QVariant& value, int mode);
QString FormatAmount(const QString& value, int mode);
QString FormatAmount(const Money& value, int mode);

} // namespace kestrin
