#pragma once

#include "cli/Commands.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace editors {
class clsGestioneForms;
class LayoutFoglio;
} // namespace editors

namespace cli {

// What the show and set commands of the sheet editors (CU and 770) share.

// The CODE=VALUE arguments of a set command, codes in capitals; false (with the usage error's
// status in *status) when one is malformed or none is given.
bool valoriDaImpostare(CommandContext& context, const Options& options, const QString& synopsis,
                       QList<std::pair<QString, QString>>* valori, int* status);

// The filled cells of a sheet, one a line: field code, label of the layout (when there is
// one), text.
void stampaCelle(QTextStream& out, const editors::clsGestioneForms& griglia,
                 const std::optional<editors::LayoutFoglio>& layout);

// On standard error: the value refused (when one was), and that nothing was written.
void segnalaNulloScritto(const QString& rifiutato);

} // namespace cli
