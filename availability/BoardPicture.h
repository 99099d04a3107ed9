#pragma once

#include "availability/BoardColour.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kestrin {

class Session;

// One stay as the planning board shows it in one month: consecutive nights of one room under
// one reservation number.
struct BoardStay
{
    int firstNight = 0; // day of the month
    int lastNight = 0;  // day of the month, the last night (the departure day is free)
    QString number;     // the reservation number as the board holds it, trimmed
    QString letter;     // "C", "P" or "R"
    QString name;       // the card's guest name, else the name pieces of the board
    BoardColour colour;
};

struct BoardRoom
{
    QString number;
    QString type; // empty for a room that is on the board but not in the room register
    QList<BoardStay> stays;
};

// One month of the planning board: every room of the register in its order (then rooms found
// only on the board), each with its stays.
struct BoardMonth
{
    int year = 0;
    int month = 0;
    int days = 0;
    QList<BoardRoom> rooms;
};

// Reads one month of the planning board (Monitor), the room register (NumeriCamere) and the
// cards' names (Scheda_Prenotazione). Writes nothing.
BoardMonth ReadBoardMonth(Session& session, int year, int month);

} // namespace kestrin
