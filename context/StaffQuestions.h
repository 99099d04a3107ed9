#pragma once

#include "context/RoomQuestion.h"

#include <QString>
#include <optional>

namespace kestrin {

// The questions and messages the core puts to the reception staff. The window front-end
// answers with dialogs, the terminal front-end on standard input, tests with scripted answers.
class StaffQuestions
{
public:
    virtual ~StaffQuestions() = default;

    // A text typed by the staff; no value when they cancel (or no answer can come any more).
    virtual std::optional<QString> askText(const QString& prompt, const QString& title,
                                           const QString& defaultText) = 0;
    // Yes or no; no value when they cancel.
    virtual std::optional<bool> askYesNo(const QString& question, const QString& title) = 0;
    // The room to give one room of a new web reservation: a listed free room's number or "-";
    // no value when they cancel. Front-ends that can show a list override it; the others get
    // the question as one text.
    virtual std::optional<QString> askRoom(const RoomQuestion& question)
    {
        return askText(question.prompt(), roomquestion::Title(), question.previousAnswer);
    }
    // A message that needs no answer.
    virtual void tell(const QString& message, const QString& title) = 0;
    // A message about something that went wrong.
    virtual void warn(const QString& message, const QString& title) = 0;
};

} // namespace kestrin
