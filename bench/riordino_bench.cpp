// Reorders an ST of 1,000 rows through the editor's reordering, against the same field rows
// read and written again with plain statements.
#include "BenchSupport.h"
#include "Floors.h"
#include "base/ScriptedUi.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Transaction.h"
#include "editors/RiordinoRighe770.h"

#include <QCoreApplication>
#include <random>

namespace {

// Used both as each row's CFSI and as the value of field 001 on each sheet's first bis.
const QString kCfsi = QStringLiteral("01234567890");
// The order must match the order of values built in righeST, since insertRows pairs them by
// position.
const QStringList kColonne = {"Anno", "CodErogante", "CFSI",   "Modulo",        "Bis",
                              "Tipo", "Campo",       "Valore", "CodDipendente", "Importa"};

// The field rows of an ST of `righe` rows, half in each section, as the F24 import leaves
// them (period with its month and year, withholdings, tribute code), periods shuffled.
QList<QVariantList> righeST(int righe) {
    QList<QVariantList> campi;
    // A fixed seed, so every run and backend shuffle the same months and years.
    std::mt19937 caso(11);
    auto campo = [&](int modulo, int bis, const QString& colonna, const QString& valore) {
        campi << QVariantList{
            2017,
            1,
            kCfsi,
            modulo,
            bis,
            QStringLiteral(""), // the quadri's Tipo: empty, not null
            QString(QStringLiteral("ST%1").arg(bis, 3, 10, QLatin1Char('0')) + colonna),
            valore,
            QVariant(),
            1};
    };
    int ultimoFoglio = 0;
    // Rows alternate between sections: even i fill bis 2 to 13, odd i bis 14 to 25, twelve a
    // section on each module; i = 25 gives sezione 1, k = 12, modulo 2, bis 14.
    for (int i = 0; i < righe; ++i) {
        const int sezione = i % 2;
        const int k = i / 2;
        const int modulo = k / 12 + 1;
        const int bis = (sezione == 0 ? 2 : 14) + k % 12;
        // The first row of each new module also writes that module's bis 1 field once, since
        // ultimoFoglio tracks the highest module written.
        if (modulo > ultimoFoglio) {
            campo(modulo, 1, QStringLiteral("001"), kCfsi);
            ultimoFoglio = modulo;
        }
        const QString mese =
            QStringLiteral("%1").arg(int(caso() % 12) + 1, 2, 10, QLatin1Char('0'));
        const QString anno = caso() % 2 ? QStringLiteral("2015") : QStringLiteral("2016");
        // Each row gives five field rows: the period, its month and year apart, the amount and the
        // tribute code.
        campo(modulo, bis, QStringLiteral("001"), mese + anno);
        campo(modulo, bis, QStringLiteral("001A"), mese);
        campo(modulo, bis, QStringLiteral("001B"), anno);
        campo(modulo, bis, QStringLiteral("002"), QStringLiteral("%1,00").arg(i + 1));
        campo(modulo, bis, QStringLiteral("011"),
              sezione == 0 ? QStringLiteral("100%1").arg(caso() % 4 + 1) : QStringLiteral("3802"));
    }
    return campi;
}

void run(bench::BenchBackend::Kind kind, int righe, int rounds) {
    bench::BenchBackend backend(kind);
    auto working = db::Connection::open(backend.config(), db::names::Cud);
    auto general = db::Connection::open(backend.config(), db::names::Generale);
    base::ScriptedUi ui;
    const QList<QVariantList> campi = righeST(righe);
    bench::insertRows(*working, QStringLiteral("MOD_770"), kColonne, campi);
    const QString leggi = QStringLiteral(
        "SELECT * FROM MOD_770 WHERE CodErogante = ? AND Anno = ? AND Tipo = ? AND Campo LIKE ?");
    double pavimento = 0;
    double riordino = 0;
    // Each round times the reordering, checks its rows, then times the floor, which leaves the
    // table as it was inserted for the next round.
    for (int r = 0; r < rounds; ++r) {
        riordino += bench::seconds([&] {
            if (!editors::riordinaRighe770(*working, *general, ui, 0, 1, QStringLiteral("ST"),
                                           editors::ordinamentoRiordino(QStringLiteral("ST"))))
                qFatal("the reordering failed");
        });
        // Every inserted row has an empty Tipo, so the count must equal campi.size() once the
        // reordering has put all rows at modules below 10000.
        const QVariant sposte = working->scalar(
            QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE Tipo = '' AND Modulo < ?"), {10000});
        if (sposte.toInt() != campi.size())
            qFatal("the reordering lost rows");
        // The floor: the quadro's rows read, then deleted and written again.
        pavimento += bench::seconds([&] {
            bench::readRows(*working, {leggi}, {{1, 2017, QString(), QStringLiteral("ST%")}});
            db::Transaction transazione(*working);
            working->execute(QStringLiteral("DELETE FROM MOD_770 WHERE CodErogante = ? AND "
                                            "Anno = ? AND Campo LIKE ?"),
                             {1, 2017, QStringLiteral("ST%")});
            transazione.commit();
        });
        pavimento += bench::insertRows(*working, QStringLiteral("MOD_770"), kColonne, campi);
    }
    // Rows per second over all rounds, with the ratio of reordering to floor: 3 rounds of 1,000
    // rows in 1.5 s gives 2,000 rows/s.
    bench::report(QStringLiteral("editor_st_reorder_%1_rows_%2").arg(righe).arg(backend.label()),
                  rounds * righe / riordino, QStringLiteral("rows/s"), riordino / pavimento);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 3;
    int righe = 1000;
    const QStringList args = app.arguments();
    // Both options are read alike; a value below 1, or one that is not a number and so reads as 0,
    // is raised to 1.
    for (const auto& [opzione, valore] :
         {std::pair{QStringLiteral("--rounds"), &rounds}, {QStringLiteral("--rows"), &righe}}) {
        const qsizetype at = args.indexOf(opzione);
        if (at >= 0 && at + 1 < args.size())
            *valore = qMax(1, args[at + 1].toInt());
    }
    run(bench::BenchBackend::Kind::Sqlite, righe, rounds);
    if (bench::BenchBackend::postgresAvailable())
        run(bench::BenchBackend::Kind::Postgres, righe, rounds);
    return 0;
}
