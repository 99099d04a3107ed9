#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace kestrin::alpinebits {

// An error or warning of an answer, with what the standard lets it carry.
struct Notice
{
    int type = 0;
    std::optional<int> code;
    QString status;   // e.g. "ALPINEBITS_SEND_FREEROOMS", "ALPINEBITS_HANDSHAKE"
    QString recordId; // the item it is about, when it names one
    QString text;
};

// The outcome part of a short answer (handshake, acknowledgement, free rooms): read whole, so
// not for a list of guest requests, which the intake reads element by element.
struct Response
{
    QString problem; // why the bytes are not the answer expected; empty when they are
    bool success = false;
    QList<Notice> errors;
    QList<Notice> warnings;
    QString echoData;

    // The server asks for a complete set of free rooms.
    bool asksForFreeRooms() const;
    // The handshake's answer: the JSON of what both sides support.
    std::optional<QByteArray> handshakeJson() const;
    // Errors, and warnings that are not the answer's own business, as one line for the staff.
    QString errorText() const;
};

Response ReadResponse(const QByteArray& answer, const QString& expectedRoot);

} // namespace kestrin::alpinebits
