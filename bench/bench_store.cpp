// Writes the same field rows through clsDatiCU::Addnew and through plain inserts (bench::
// insertRows: on the server by COPY), each in one transaction, and
// reports both rates and their ratio.
#include "BenchSupport.h"
#include "Floors.h"
#include "base/ScriptedUi.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Transaction.h"
#include "store/clsDatiCU.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Each payee gets ten modules of 100 fields, so 1,000 rows.
constexpr int kFieldsPerSheet = 100;

QString codFisc(int row) {
    // Row 2345 is payee PAYEE00000000002, since 2345 / 100 / 10 is 2.
    return QStringLiteral("PAYEE%1").arg(row / kFieldsPerSheet / 10, 11, 10, QLatin1Char('0'));
}
QString campo(int row) {
    // Row 2345 is field DB046001: 2345 % 100 is 45, plus one.
    return QStringLiteral("DB%1001").arg(row % kFieldsPerSheet + 1, 3, 10, QLatin1Char('0'));
}
int modulo(int row) {
    // Row 2345 is module 4: 2345 / 100 is 23, 23 % 10 is 3, plus one.
    return row / kFieldsPerSheet % 10 + 1;
}

double storeRate(const db::BackendConfig& config, int rows) {
    auto working = db::Connection::open(config, db::names::Cud);
    base::ScriptedUi ui;
    store::clsDatiCU dati(*working, ui);
    QElapsedTimer timer;
    // Opening the connection and building clsDatiCU fall outside the timer; the transaction, every
    // Addnew and the commit fall inside it.
    timer.start();
    db::Transaction transaction(*working);
    store::FieldValue value;
    value.tipo = store::kTipoCU;
    value.importa = true;
    for (int i = 0; i < rows; ++i) {
        value.payee = codFisc(i);
        value.campo = campo(i);
        value.valore = QStringLiteral("1.234,56");
        // Each Addnew receives the same FieldValue with only payee, field and value changed.
        dati.Addnew(1, modulo(i), value);
    }
    transaction.commit();
    return rows / (double(timer.nsecsElapsed()) / 1e9);
}

double rawRate(const db::BackendConfig& config, int rows) {
    auto working = db::Connection::open(config, db::names::Cud);
    const QStringList columns{
        QStringLiteral("Anno"),    QStringLiteral("CodErogante"), QStringLiteral("CodFisc"),
        QStringLiteral("Modulo"),  QStringLiteral("Bis"),         QStringLiteral("Tipo"),
        QStringLiteral("Campo"),   QStringLiteral("Valore"),      QStringLiteral("CodDipendente"),
        QStringLiteral("Importa"), QStringLiteral("Note")};
    // The rows are built before timing, so only insertRows counts toward the raw rate.
    QList<QVariantList> values;
    values.reserve(rows);
    for (int i = 0; i < rows; ++i)
        values << QVariantList{2017,       2,
                               codFisc(i), modulo(i),
                               0,          QStringLiteral("C"),
                               campo(i),   QStringLiteral("1.234,56"),
                               QVariant(), 1,
                               QVariant()};
    return rows / bench::insertRows(*working, QStringLiteral("MOD_CU"), columns, values);
}

void run(bench::BenchBackend::Kind kind, int rows) {
    bench::BenchBackend backend(kind);
    const double raw = rawRate(backend.config(), rows);
    // Both rates write into MOD_CU of the same backend, with the raw inserts first. The ratio raw
    // / stored says how many times slower Addnew is.
    const double stored = storeRate(backend.config(), rows);
    bench::report(QStringLiteral("store_addnew_%1").arg(backend.label()), stored,
                  QStringLiteral("rows/s"), raw / stored);
    bench::report(QStringLiteral("store_raw_insert_%1").arg(backend.label()), raw,
                  QStringLiteral("rows/s"), 1.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rows = 1000000;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--rows"));
    // `--rows N` replaces the default of a million, but only when a value follows the flag.
    if (at >= 0 && at + 1 < args.size())
        rows = args[at + 1].toInt();
    run(bench::BenchBackend::Kind::Sqlite, rows);
    if (bench::BenchBackend::postgresAvailable())
        run(bench::BenchBackend::Kind::Postgres, rows);
    return 0;
}
