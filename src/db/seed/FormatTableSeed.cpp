// The format table of the field codes (MOD_770_T, MOD_TabellaFormato), from data/formati/.
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "db/RowBatch.h"
#include "db/Seed.h"
#include "db/Transaction.h"

#include <QFile>
#include <QTextStream>

namespace db {

namespace {

// A semicolon-separated file with a header line; an empty cell is a null value.
QList<QVariantList> readTable(const QString& path, int columns) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(kGenericDbErrorNumber,
                      QStringLiteral("File dei formati non trovato: ") + path);
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QList<QVariantList> rows;
    // The first line is always skipped as the header, whatever it holds.
    bool header = true;
    int line = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        // The header is counted too, so errors report the file's own line number: the third line
        // of the file is reported as "Riga 3".
        ++line;
        if (header) {
            header = false;
            continue;
        }
        // Blank lines are skipped but still counted.
        if (text.trimmed().isEmpty())
            continue;
        // The split falls on every ';' with no quoting, so a cell holding a ';' yields one cell
        // too many and throws.
        const QStringList cells = text.split(QLatin1Char(';'));
        if (cells.size() != columns)
            throw DbError(kGenericDbErrorNumber,
                          QStringLiteral("Riga %1 non valida in ").arg(line) + path);
        QVariantList row;
        for (const QString& cell : cells)
            row << (cell.isEmpty() ? QVariant() : QVariant(cell)); // invalid: NULL
        rows << row;
    }
    return rows;
}

} // namespace

int loadFormatTable(Connection& general, const QString& dataFolder) {
    const QString folder = dataFolder + QStringLiteral("/formati/");
    // Both files are read in full before the transaction starts, so a missing or malformed file
    // throws before any row is deleted.
    const QList<QVariantList> formats =
        readTable(folder + QStringLiteral("MOD_TabellaFormato.csv"), 3);
    const QList<QVariantList> fields = readTable(folder + QStringLiteral("MOD_770_T.csv"), 9);

    const QString formatTable =
        general.table(names::Generale, QStringLiteral("MOD_TabellaFormato"));
    const QString fieldTable = general.table(names::Generale, QStringLiteral("MOD_770_T"));
    // The deletes and inserts share one transaction: an exception during insertion rolls back to
    // the previous contents.
    Transaction transaction(general);
    general.execute(QStringLiteral("DELETE FROM ") + formatTable);
    general.execute(QStringLiteral("DELETE FROM ") + fieldTable);
    RowBatch insertFormat(
        general, formatTable,
        {QStringLiteral("Formato"), QStringLiteral("Allineamento"), QStringLiteral("Descrizione")});
    for (const QVariantList& row : formats)
        insertFormat.add(row);
    RowBatch insertField(general, fieldTable,
                         {QStringLiteral("Anno"), QStringLiteral("Quadro"), QStringLiteral("Campo"),
                          QStringLiteral("FormatoIn"), QStringLiteral("FormatoOUT"),
                          QStringLiteral("Dimensione"), QStringLiteral("minimo"),
                          QStringLiteral("massimo"), QStringLiteral("TMP")});
    for (QVariantList row : fields) {
        // Year, length and print column are whole numbers.
        for (int i : {0, 5, 8})
            if (!row[i].isNull())
                row[i] = row[i].toString().toInt();
        insertField.add(std::move(row));
    }
    transaction.commit();
    // Counts only the field rows of MOD_770_T; the format rows are not included.
    return int(fields.size());
}

} // namespace db
