/*
 * Asks the user to confirm the export unless the working database matches db::names::Cud, compared
 * without regard to case; only a Yes answer lets the export go on.
 */
#include "telematico/ProvisionalCU.h"

#include "base/Ui.h"
#include "db/DatabaseNames.h"

namespace telematico {

bool confirmCUExport(base::Ui& ui, const QString& workingDatabase) {
    if (workingDatabase.compare(db::names::Cud, Qt::CaseInsensitive) == 0)
        return true;
    return ui.message(QStringLiteral("ATTENZIONE!\rCertificazione Unica Provvisoria!\rSi desidera "
                                     "continuare ugualmente con l'esportazione telematica?"),
                      base::Ui::Icon::Exclamation, base::Ui::Buttons::YesNo,
                      base::programTitle()) == base::Ui::Answer::Yes;
}

} // namespace telematico
