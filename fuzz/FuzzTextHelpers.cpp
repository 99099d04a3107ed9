// Any text through the value cleaners and scanners the intake and the books rely on.
#include "base/AmountValue.h"
#include "base/CsvField.h"
#include "base/FieldText.h"
#include "base/FormatAmount.h"
#include "base/HarmlessText.h"
#include "base/Money.h"
#include "base/NumericValue.h"
#include "base/ScanToken.h"
#include "base/XmlText.h"

#include <QString>
#include <stdexcept>

using namespace kestrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int mode = 0; mode <= 5; ++mode) {
        try {
            FormatAmount(text, mode);
        } catch (const AmountConversionError&) {
            // Modes 2 and 3 refuse what they cannot read, as they say.
        }
    }
    try {
        AmountValue(text);
    } catch (const std::exception&) {
    }
    try {
        AnswerAmount(text);
    } catch (const std::exception&) {
    }
    if (const auto parsed = Money::parse(text))
        parsed->toString();
    if (const auto whole = IntValue(NumericValue(text)))
        (void)*whole;
    for (int k = 1; k <= 3; ++k)
        CsvField(text, k);
    ScanToken(text, 1, QStringLiteral("<id>"), u'>', u'<');
    ScanToken(text, 2, QStringLiteral("CDATA["), u'[', u']');
    // A field is never cut between the two halves of a surrogate pair.
    const QString value = UnescapeXml(text);
    const QString cut = FieldText(value, 7);
    if (cut.size() > 7 || (!cut.isEmpty() && cut.back().isHighSurrogate() &&
                           value.size() > cut.size() && value[cut.size()].isLowSurrogate()))
        __builtin_trap();
    HarmlessText(text);
    return 0;
}
