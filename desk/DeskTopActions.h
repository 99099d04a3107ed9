#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace kestrin {

struct KestrinContext;
class DaysInMonth;
class StaffQuestions;

// The exchanges the main window starts. The program fills them in; one left empty is reported
// to the staff as not available.
struct DeskTopActions
{
    using Action = std::function<void(KestrinContext&)>;
    Action DownloadReservations; // download, intake and review of the two-day window
    Action DownloadRoomList;
    Action ViewInventory;
    Action ModifyInventory;
    Action ReviewReservations; // the review of what waits, without a download
    // The download is the program's own run (DownloadReservations): the window then takes it
    // in steps and does not wait in place for its answer.
    bool DownloadInSteps = false;
};

// Whether the settings let an exchange with the booking engine start; when not, the staff are
// told what is wrong.
bool ExchangeSettingsUsable(KestrinContext& context);

// The exchanges of the program: the download run, the room list and the two inventory requests.
// Under AlpineBits the room list and the inventory requests send nothing and tell the staff why.
DeskTopActions ProgramDeskTopActions();

// Brings the store of the working folder up to its schema file, as the window does when it
// opens. Throws StoreError when the store cannot be opened or changed.
void PrepareStore(const KestrinContext& context);

// The manual download's question: asked again, with the rejected text as default, until a
// valid "DD/MM/YYYY" date is given. Cancel abandons the download (no value).
std::optional<QString> AskManualDownloadDate(StaffQuestions& questions, DaysInMonth& daysInMonth,
                                             const QDate& today);

// Runs a download unless one is already running; returns whether it ran. The context's
// download guard is held for the length of the run, also when the download throws.
bool RunDownload(KestrinContext& context, const DeskTopActions::Action& download);

// One tick of the timer: in the download minutes a download of the two-day window around the
// manual date (empty: today). Returns whether a download ran.
bool Timer1_Timer(KestrinContext& context, const DeskTopActions::Action& download);

// The manual download: asks for the day, runs the download for it, and clears the manual date
// again. Returns whether a download ran.
bool ManualDownload(KestrinContext& context, const DeskTopActions::Action& download);

} // namespace kestrin
