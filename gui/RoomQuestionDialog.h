#pragma once

#include "context/RoomQuestion.h"

#include <QDialog>

class QDialogButtonBox;
class QTreeWidget;

namespace kestrin {

// The room question as a window: the reservation's summary ("summary"), the room asked with its
// guests, board and price ("facts"), and the free rooms as a list ("freeRooms": number, type,
// beds, attributes) ending with the "no room" choice. OK is possible only with a choice made;
// a double click chooses at once.
class RoomQuestionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RoomQuestionDialog(const RoomQuestion& question, QWidget* parent = nullptr);

    // The chosen room's number, or "-" for the "no room" choice; empty when nothing is chosen.
    QString answer() const;

private:
    QTreeWidget* m_freeRooms;
    QDialogButtonBox* m_buttons;
};

} // namespace kestrin
