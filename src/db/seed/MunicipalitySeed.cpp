// The municipality and foreign-country register (rs_comuniQ), from data/comuni.csv.
#include "db/Connection.h"
#include "db/RowBatch.h"
#include "db/Seed.h"
#include "db/Transaction.h"

#include "base/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace db {

namespace {
// The run-time error number of a missing file.
constexpr int kFileNotFound = 53;
} // namespace

int loadMunicipalities(Connection& general, const QString& dataFolder) {
    const QString path = QDir(dataFolder).filePath(QStringLiteral("comuni.csv"));
    QFile file(path);
    // A missing file throws before the transaction begins, leaving rs_comuniQ untouched.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw base::AppError(kFileNotFound, QStringLiteral("File non trovato: %1").arg(path));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);

    // The delete and all inserts commit together, so a malformed line rolls the table back to its
    // previous rows.
    Transaction transaction(general);
    general.execute(QStringLiteral("DELETE FROM rs_comuniQ"));
    RowBatch insert(
        general, QStringLiteral("rs_comuniQ"),
        {QStringLiteral("Comune"), QStringLiteral("Provincia"), QStringLiteral("Codice")});
    int rows = 0;
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (header) { // "Comune;Provincia;Codice"
            header = false;
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        // The reported number is rows + 2, adding the header and counting from one, so the first
        // data row is 2. Skipped blank lines are not counted.
        if (fields.size() != 3)
            throw base::AppError(
                5, QStringLiteral("Riga non valida in %1: %2").arg(path).arg(rows + 2));
        // Cells are trimmed and an empty cell stays an empty string; it is not turned into null.
        insert.add({fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed()});
        ++rows;
    }
    transaction.commit();
    // The number of data rows inserted.
    return rows;
}

} // namespace db
