#pragma once

#include "store/Session.h"
#include "support/TempWorkDir.h"

#include <memory>

namespace kestrin::test {

// A working folder with the program's store and the hotel books created from their schema
// files, and a session on them.
class MappingFixture : public TempWorkDirTest
{
protected:
    MappingFixture();

    Session& session() { return *m_session; }
    void addRoom(const QString& id, int level, const QString& description, const QString& tamsa);
    // `rooms`: how many rooms of the type the hotel has ("Quantita").
    void addRoomType(const QString& sigla, const QString& description, const QString& tipologia,
                     int rooms = 0);
    void addArrangement(const QString& sigla, const QString& description);
    void addChargeItem(int code, const QString& description, const QString& reparto);
    void addRate(const QString& sigla, const QString& description);
    QList<Record> rows(const TableRef& table);

private:
    std::unique_ptr<Session> m_session;
};

} // namespace kestrin::test
