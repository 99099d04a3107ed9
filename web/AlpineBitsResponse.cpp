/*
 * Reads the outcome of a short AlpineBits answer in two stages. First it checks the root element's
 * name and reads the whole root into a flat element list, in which element 0 is the root and every
 * other element records its parent's index. Then it scans that list, keeping Success and EchoData
 * when they sit directly under the root, and Error or Warning when they sit inside an Errors or
 * Warnings element directly under the root. Each Error or Warning becomes a Notice. The Response
 * methods only query the filled lists.
 */
#include "web/AlpineBitsResponse.h"

#include "base/XmlElementReader.h"
#include "web/AnswerRoot.h"

#include <QCoreApplication>

namespace kestrin::alpinebits {

namespace {

const QString SendFreeRooms = QStringLiteral("ALPINEBITS_SEND_FREEROOMS");
const QString Handshake = QStringLiteral("ALPINEBITS_HANDSHAKE");

// A missing attribute reads as an empty string, so a missing or non-numeric Type gives 0.
Notice notice(const XmlElements& elements, qsizetype i)
{
    Notice n;
    const auto value = [&](QStringView name) {
        const QString* v = elements.attribute(i, name);
        return v ? *v : QString();
    };
    n.type = value(u"Type").toInt();
    bool ok = false;
    // toInt on an empty or non-numeric text returns 0 with ok false, so code stays empty rather
    // than becoming 0.
    const int code = value(u"Code").toInt(&ok);
    if (ok)
        n.code = code;
    n.status = value(u"Status");
    n.recordId = value(u"RecordID");
    n.text = elements[i].text.trimmed();
    return n;
}

// For example, code 450, text "Bad room" and record "R7" give "450 Bad room (R7)"; without a code
// only the text and the record remain.
QString describe(const Notice& n)
{
    QString line = n.code ? QStringLiteral("%1 %2").arg(*n.code).arg(n.text) : n.text;
    if (!n.recordId.isEmpty())
        line += QStringLiteral(" (%1)").arg(n.recordId);
    return line.trimmed();
}

} // namespace

bool Response::asksForFreeRooms() const
{
    // A free-rooms request counts whether the server puts it in an error or in a warning.
    const auto asks = [](const Notice& n) { return n.status == SendFreeRooms; };
    return std::any_of(errors.begin(), errors.end(), asks) ||
           std::any_of(warnings.begin(), warnings.end(), asks);
}

std::optional<QByteArray> Response::handshakeJson() const
{
    // Only warnings are searched, and the first one with the handshake status wins; its text is
    // already trimmed by notice().
    for (const Notice& n : warnings) {
        if (n.status == Handshake)
            return n.text.toUtf8();
    }
    return std::nullopt;
}

QString Response::errorText() const
{
    QStringList lines;
    for (const Notice& n : errors)
        lines.append(describe(n));
    // Only errors are joined, each one through describe(), separated by "; ".
    return lines.join(QStringLiteral("; "));
}

Response ReadResponse(const QByteArray& answer, const QString& expectedRoot)
{
    Response response;
    const QString root = AnswerRootName(answer);
    XmlElementReader reader(answer);
    // When either check fails, finish() shows whether the bytes are broken XML; that reader
    // problem is reported in preference to a wrong root name.
    if (root != expectedRoot || !reader.nextElement({expectedRoot})) {
        reader.finish();
        response.problem =
            !reader.problem().isEmpty()
                ? QCoreApplication::translate("AlpineBitsResponse", "la risposta non è XML (%1)")
                      .arg(reader.problem())
                : QCoreApplication::translate("AlpineBitsResponse",
                                              "la risposta non è %1 (elemento radice <%2>)")
                      .arg(expectedRoot, root);
        return response;
    }
    // The root and everything inside it is read at once; finish() then checks that the rest of the
    // document is well formed.
    const XmlElements elements = reader.readElement();
    if (!reader.finish()) {
        response.problem =
            QCoreApplication::translate("AlpineBitsResponse", "la risposta non è XML (%1)")
                .arg(reader.problem());
        return response;
    }
    // Starts at 1 because element 0 is the root itself. Error elements nested any deeper than
    // Errors are ignored.
    for (qsizetype i = 1; i < elements.size(); ++i) {
        const XmlElements::Element& e = elements[i];
        const bool direct = e.parent == 0;
        const bool inList = e.parent > 0 && elements[e.parent].parent == 0;
        if (direct && e.name == u"Success")
            response.success = true;
        else if (direct && e.name == u"EchoData")
            response.echoData = e.text;
        else if (inList && e.name == u"Error" && elements[e.parent].name == u"Errors")
            response.errors.append(notice(elements, i));
        else if (inList && e.name == u"Warning" && elements[e.parent].name == u"Warnings")
            response.warnings.append(notice(elements, i));
    }
    // Warnings alone do not count as an outcome: without Success or at least one Error the answer
    // is a problem.
    if (!response.success && response.errors.isEmpty())
        response.problem = QCoreApplication::translate("AlpineBitsResponse",
                                                       "la risposta non dice né Success né Errors");
    return response;
}

} // namespace kestrin::alpinebits
