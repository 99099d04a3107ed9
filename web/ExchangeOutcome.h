#pragma once

#include <QDateTime>
#include <QString>

namespace kestrin {

// The result of the last exchange as the staff read it in the status line, the notification
// area and on the terminal: "12:10 — 3 lette, 2 nuove, 1 cancellazione", or the failure in
// plain words.
struct ExchangeOutcome
{
    QDateTime when;
    bool failed = false;
    QString text;
};

// An "Error: N - description" text of the HTTP exchange in plain words: the booking engine not
// reachable, the password refused, the time-out, ...
QString PlainExchangeError(const QString& errorText);

// "HH:mm — text" at the given moment.
ExchangeOutcome OutcomeAt(const QDateTime& when, bool failed, const QString& text);

// "1 nuova", "3 nuove": a count with the singular or plural word, both marked with
// QT_TRANSLATE_NOOP("CountedText", ...) and shown in the staff's language.
QString CountedText(int n, const char* one, const char* many);

} // namespace kestrin
