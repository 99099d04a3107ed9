#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace kestrin {

// The books keep dates as YYYYMMDD so that text order is date order; the staff read and type
// DD/MM/YYYY. Throws std::invalid_argument when the text is not a calendar date in the form
// DD/MM/YYYY, so that a wrong date never turns into a criterion that selects wrong rows.
QString toBooksDate(const QString& staffDate);

// The date a books' YYYYMMDD text holds; an invalid date for any other text.
QDate fromBooksDate(QStringView booksDate);

// "2026-03-07..." (a date or date and time of the booking engine's answer) -> "20260307", by
// character positions: characters 1-4, 6-7 and 9-10.
QString booksDateOfAnswer(QStringView answerDate);

// YYYYMMDD -> DD/MM/YYYY, by character positions.
QString toStaffDate(const QString& booksDate);

} // namespace kestrin
