/*
 * Splits a multipart/form-data body into its named fields and refuses anything that does not
 * follow the boundary exactly. ReadMultipartForm gets the boundary from the Content-Type through
 * boundaryOf, then walks from delimiter to delimiter. Each part's header block goes to fieldName,
 * and the bytes between the blank line and the next CRLF-plus-delimiter become that field's value.
 */
#include "MultipartForm.h"

#include <QList>

namespace kestrin::alpinebits {

namespace {

// The boundary parameter of a multipart/form-data Content-Type, without quotes.
QByteArray boundaryOf(const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    if (parts.isEmpty() || parts.first().trimmed().toLower() != "multipart/form-data")
        return {};
    for (const QByteArray& part : parts.mid(1)) {
        const QByteArray item = part.trimmed();
        if (!item.toLower().startsWith("boundary="))
            continue;
        // Nine is the length of "boundary=", so for boundary="xy" the value starts at "xy" and the
        // quotes are stripped below, leaving xy.
        QByteArray value = item.mid(9);
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// name="..." of a Content-Disposition: form-data line.
QByteArray fieldName(const QByteArray& headers)
{
    for (const QByteArray& line : headers.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.toLower().startsWith("content-disposition:"))
            continue;
        const qsizetype start = trimmed.indexOf("name=\"");
        if (start < 0)
            return {};
        // The closing quote is searched after the six characters of name=", so name="action"
        // yields action; an unclosed quote gives an empty name and the whole form is refused.
        const qsizetype end = trimmed.indexOf('"', start + 6);
        return end < 0 ? QByteArray() : trimmed.mid(start + 6, end - start - 6);
    }
    return {};
}

} // namespace

std::optional<QMap<QByteArray, QByteArray>> ReadMultipartForm(const QByteArray& contentType,
                                                              const QByteArray& body)
{
    const QByteArray boundary = boundaryOf(contentType);
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    if (at < 0)
        return std::nullopt;
    QMap<QByteArray, QByteArray> fields;
    while (true) {
        at += delimiter.size();
        // Two dashes right after a delimiter mark the closing one; any bytes after it are ignored.
        if (body.mid(at, 2) == "--")
            return fields; // the closing delimiter
        if (body.mid(at, 2) != "\r\n")
            return std::nullopt;
        at += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
        // The CRLF before a delimiter belongs to the delimiter, so values never end in it; a
        // header end lying past the next delimiter means a part with no blank line.
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        if (headersEnd < 0 || next < 0 || headersEnd > next)
            return std::nullopt;
        const QByteArray name = fieldName(body.mid(at, headersEnd - at));
        if (name.isEmpty())
            return std::nullopt;
        // A repeated field name replaces the earlier value.
        fields.insert(name, body.mid(headersEnd + 4, next - headersEnd - 4));
        // Skipping only the CRLF leaves at on the delimiter, which the loop head steps over.
        at = next + 2;
    }
}

} // namespace kestrin::alpinebits
