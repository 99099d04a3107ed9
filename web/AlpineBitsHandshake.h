#pragma once

#include "web/AlpineBitsCapabilities.h"
#include "web/PostRequest.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestrin {

class ExchangeObserver;

namespace alpinebits {

// Where and as whom Kestrin speaks AlpineBits: the address, user, password and hotel code
// lines of "KestrinParam.txt" and the [AlpineBits] keys of "Kestrin.ini".
struct Account
{
    QString url;
    QString user;
    QString password;
    QString hotelCode;
    QString version;
    QString clientId;
};

// How the free rooms may be told, by what the server agreed to.
enum class PushMode
{
    None,         // not at all: the server takes no free rooms by room category
    CompleteSets, // only whole sets: no deltas
    Deltas        // deltas, and whole sets when the server accepts them
};

// What the handshake settled, and what Kestrin needs that the server does not offer.
struct HandshakeOutcome
{
    std::optional<Capabilities> agreed; // none when the handshake failed
    QString problem;                    // why it failed, for the staff; empty when it did not
    bool canRead = false;               // guest requests can be read and acknowledged
    PushMode push = PushMode::None;
    bool completeSets = false; // the server accepts complete sets of free rooms
    QStringList missing;       // one line for the staff per thing the server does not offer
};

// A failed exchange with the server in plain words: a refused login is named as such.
QString ExchangeProblem(const Exchange& exchange);

// What Kestrin may do with a server that agreed to `agreed`; `pushWanted` as AlpineBits/Push.
HandshakeOutcome JudgeAgreement(const Capabilities& agreed, bool pushWanted);

// Sends Kestrin's offer and judges the server's answer. Never throws.
HandshakeOutcome Handshake(const Account& account, const ExchangeOptions& options,
                           const QDateTime& now, bool pushWanted,
                           ExchangeObserver* observer = nullptr);

} // namespace alpinebits
} // namespace kestrin
