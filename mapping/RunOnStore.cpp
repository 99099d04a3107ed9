/*
 * Opens a store session from the configuration and runs the work in it; a StoreError thrown while
 * opening or working becomes a warning to the staff under the title.
 */
#include "mapping/RunOnStore.h"

#include "context/StaffQuestions.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>

namespace kestrin {

bool RunOnStore(const StoreConfig& config, StaffQuestions& questions, const QString& title,
                const std::function<void(Session&)>& work)
{
    try {
        Session session(config);
        work(session);
        return true;
    } catch (const StoreError& e) {
        questions.warn(QCoreApplication::translate("RunOnStore", "Archivio non disponibile: %1")
                           .arg(e.message()),
                       title);
        return false;
    }
}

} // namespace kestrin
