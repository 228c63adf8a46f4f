// `file check`, `file show` and `file import`: electronic files read back.
#include "cli/Commands.h"

#include "db/DatabaseNames.h"
#include "telematico/FileCheck.h"
#include "telematico/FileImporter.h"
#include "telematico/FileViewer.h"

#include <QFileInfo>

namespace cli {

namespace {

const QString kCheckSynopsis = QStringLiteral("file check PATH");
const QString kShowSynopsis = QStringLiteral("file show PATH");
const QString kImportSynopsis =
    QStringLiteral("file import PATH [--quadri B,CT,LD,AU | BA,SF,SI,SK,SS,ST,SV,SX,SY,DI]");

// The one positional argument of a command, the file.
bool filePath(CommandContext& context, const QString& synopsis, QString* path, int* status,
              Options* options = nullptr, const QSet<QString>& withValue = {}) {
    // Callers that need the parsed options afterwards pass their own, as runImport does to read
    // --quadri. Otherwise a local Options is used and dropped.
    Options local;
    Options& parsed = options ? *options : local;
    QString error;
    // The withValue names are parsed as options taking values, with no flags declared. A parse
    // error becomes the usage status.
    if (!parsed.parse(context.args, withValue, {}, &error)) {
        *status = context.usage(error, synopsis);
        return false;
    }
    // Exactly one positional argument is required; none or several give the same usage error.
    if (parsed.positional().size() != 1) {
        *status = context.usage(QStringLiteral("serve il percorso di un file"), synopsis);
        return false;
    }
    *path = parsed.positional().first();
    // A missing file is reported through the ui as an ordinary failure, not as a usage error.
    if (!QFileInfo::exists(*path)) {
        context.ui.critical(QStringLiteral("Il file ") + *path + QStringLiteral(" non esiste!"),
                            base::programTitle());
        *status = kFailure;
        return false;
    }
    return true;
}

int runCheck(CommandContext& context) {
    QString path;
    int status = kSuccess;
    if (!filePath(context, kCheckSynopsis, &path, &status))
        return status;
    // The kind is inferred from the path and passed to the check. When the file is refused nothing
    // goes to standard output; otherwise the record count does.
    const auto esito = telematico::checkFile(path, telematico::kindOfFile(path), context.ui);
    if (!esito.accepted)
        return kFailure;
    context.out << esito.records << '\n';
    return kSuccess;
}

int runShow(CommandContext& context) {
    QString path;
    int status = kSuccess;
    if (!filePath(context, kShowSynopsis, &path, &status))
        return status;
    telematico::FileViewer viewer(context.ui);
    // The header is written before the file is loaded, so it appears even when loading fails.
    context.out << telematico::FileViewer::columns().join(QLatin1Char('\t')) << '\n';
    const auto esito =
        viewer.load(path, telematico::kindOfFile(path),
                    [&](const telematico::ViewerRow& row) { context.out << row.joined() << '\n'; });
    // Every record is shown, but a file with bad records is not a good file.
    return esito.accepted && esito.badRecords.isEmpty() ? kSuccess : kFailure;
}

int runImport(CommandContext& context) {
    QString path;
    int status = kSuccess;
    Options options;
    if (!filePath(context, kImportSynopsis, &path, &status, &options, {QStringLiteral("quadri")}))
        return status;
    const telematico::FileKind kind = telematico::kindOfFile(path);
    // The position of a name in boxes is its bit number. With four names, a value naming the
    // second and fourth sets bits 1 and 3, giving mask 0b1010 = 10. A repeated name sets the same
    // bit again.
    const QStringList boxes = telematico::FileImporter::quadroNames(kind);
    unsigned mask = 0;
    if (options.has(QStringLiteral("quadri"))) {
        for (const QString& part :
             options.value(QStringLiteral("quadri")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qsizetype bit = boxes.indexOf(part.trimmed().toUpper());
            if (bit < 0)
                return context.usage(QStringLiteral("--quadri accetta ") +
                                         boxes.join(QStringLiteral(", ")),
                                     kImportSynopsis);
            mask |= 1u << bit;
        }
    } else {
        // Without --quadri every section is selected; four names give (1 << 4) - 1 = 15.
        mask = (1u << boxes.size()) - 1;
    }
    // The databases are opened only after the options and the file have been checked.
    auto working = context.open(context.workingDatabase());
    auto general = context.open(db::names::Generale);
    if (!working || !general)
        return kFailure;
    telematico::FileImporter importer(*working, *general, context.ui, context.user);
    const telematico::ImportOutcome esito = importer.run(path, kind, mask);
    // The agents line is printed whatever the outcome; only complete() decides the exit status.
    context.out << esito.agents << '\n';
    return esito.complete() ? kSuccess : kFailure;
}

} // namespace

void appendFileCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("file check"), kCheckSynopsis,
                        QStringLiteral("controlla un file telematico CU o 770 e stampa il numero "
                                       "dei record"),
                        &runCheck};
    commands << Command{
        QStringLiteral("file show"), kShowSynopsis,
        QStringLiteral("stampa le righe del visualizzatore, separate da tabulazioni"), &runShow};
    commands << Command{QStringLiteral("file import"), kImportSynopsis,
                        QStringLiteral("importa un file telematico CU o 770 nell'archivio"),
                        &runImport};
}

} // namespace cli
