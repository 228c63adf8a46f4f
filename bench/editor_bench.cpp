// Opens and saves a full employee-income sheet through the LD editor, against the same rows
// read and written with plain prepared statements.
#include "BenchSupport.h"
#include "Floors.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "db/Transaction.h"
#include "editors/CUQuadroLD.h"
#include "store/clsDatiCU.h"
#include "store/clsFormato.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

const QString kCf = QStringLiteral("RSSMRA80A01H501U");
// The columns are listed in the order of the values in each row that righeFoglio builds.
const QStringList kColonne = {"Anno",  "CodErogante", "CodFisc",       "Modulo",  "Bis", "Tipo",
                              "Campo", "Valore",      "CodDipendente", "Importa", "Note"};

// A value each cell accepts as it is: amounts in their stored form, ticks, dates, codes.
QString valoreDi(const store::FormatoCampo& f) {
    // NP and NU fields get an amount in the form the rows store it.
    if (f.formatoIn == QLatin1String("NP") || f.formatoIn == QLatin1String("NU"))
        return QStringLiteral("1.234,56");
    // Every format starting with CB gets the tick mark.
    if (f.formatoIn.startsWith(QLatin1String("CB")))
        return QStringLiteral("/");
    if (f.formatoIn == QLatin1String("DT"))
        return QStringLiteral("01/01/2016");
    // Any other format gets "1" padded with '1' to its size, up to two characters: size 1 gives
    // "1", size 5 gives "11". A size of 0 or less leaves "1" as it is.
    return QStringLiteral("1").leftJustified(qMin(f.dimensione, 2), QLatin1Char('1'));
}

// The rows of one sheet with every cell of the LD editor filled, as an import leaves them.
QList<QVariantList> righeFoglio(db::Connection& general, base::Ui& ui) {
    store::clsFormato formato(general, ui);
    formato.Init(QStringLiteral("LDC"));
    // The first row, field DB000000, carries the payee's name; the rest are one row per editor
    // field.
    QList<QVariantList> righe{{2017, 1, kCf, 1, 0, "C", "DB000000", "ROSSI MARIO", 1, 1, {}}};
    for (const store::FormatoCampo& f : formato.Recordset()) {
        // DA fields and the notes field are skipped, so only the rows the import would leave are
        // written.
        if (f.campo.startsWith(QLatin1String("DA")) || f.campo == editors::CUQuadroLD::kCampoNote)
            continue;
        righe << QVariantList{2017, 1, kCf, 1, 0, "C", f.campo, valoreDi(f), 1, 1, {}};
    }
    return righe;
}

void run(bench::BenchBackend::Kind kind, int rounds) {
    bench::BenchBackend backend(kind);
    auto working = db::Connection::open(backend.config(), db::names::Cud);
    auto general = db::Connection::open(backend.config(), db::names::Generale);
    db::loadFormatTable(*general, base::programDataFolder());
    base::ScriptedUi ui;
    const QList<QVariantList> righe = righeFoglio(*general, ui);
    // The sheet is written once before the rounds; each round's floor save then puts the same rows
    // back.
    bench::insertRows(*working, QStringLiteral("MOD_CU"), kColonne, righe);
    const editors::ContestoEditor contesto{*working, *general, ui, 0, 1};

    // Opening: the format set of the sheet's fields and the sheet's rows.
    const QString leggiFormato = QStringLiteral(
        "SELECT MOD_770_T.*, MOD_TabellaFormato.Allineamento FROM MOD_770_T INNER JOIN "
        "MOD_TabellaFormato ON MOD_770_T.FormatoIn = MOD_TabellaFormato.Formato WHERE "
        "MOD_770_T.Anno = ? AND MOD_770_T.Quadro = ?");
    const QString leggiFoglio = QStringLiteral(
        "SELECT * FROM MOD_CU WHERE CodErogante = ? AND Anno = ? AND Tipo = ? AND Modulo = ? "
        "AND CodFisc = ?");
    double pavimentoApertura = 0;
    double apertura = 0;
    double pavimentoSalvataggio = 0;
    double salvataggio = 0;
    for (int r = 0; r < rounds; ++r) {
        // The open floor reads the sheet's format set from the general database and the sheet's
        // rows from the working one, as the editor does.
        pavimentoApertura += bench::seconds([&] {
            bench::readRows(*general, {leggiFormato}, {{2017, QStringLiteral("LDC")}});
            bench::readRows(*working, {leggiFoglio}, {{1, 2017, QStringLiteral("C"), 1, kCf}});
        });
        editors::CUQuadroLD ld(contesto);
        // The editor is built outside the timer; only Init, which loads the sheet, is timed.
        apertura += bench::seconds([&] { ld.Init(kCf, QStringLiteral("ROSSI MARIO")); });
        // An empty first cell means nothing loaded, and timing that would flatter the rate, so the
        // run stops.
        if (ld.griglia().cella(0).testo.isEmpty())
            qFatal("the sheet did not load");
        // Modifica runs untimed, before the timed save.
        ld.Modifica();
        salvataggio += bench::seconds([&] {
            if (!ld.SalvaDati())
                qFatal("the sheet was not saved");
        });
        // The floor: the sheet's rows deleted and inserted again in one transaction.
        pavimentoSalvataggio += bench::seconds([&] {
            // The delete and the reinsert share one transaction, whose commit is timed, as the
            // editor's save writes its rows.
            db::Transaction transazione(*working);
            working->execute(
                QStringLiteral("DELETE FROM MOD_CU WHERE CodErogante = ? AND Anno = ? AND "
                               "Tipo = ? AND Modulo = ? AND CodFisc = ?"),
                {1, 2017, QStringLiteral("C"), 1, kCf});
            bench::sendRows(*working, QStringLiteral("MOD_CU"), kColonne, righe);
            transazione.commit();
        });
    }
    // The header row with the name is not counted as a cell.
    const QString cells = QString::number(righe.size() - 1);
    bench::report(QStringLiteral("editor_ld_open_%1_cells_%2").arg(cells, backend.label()),
                  rounds / apertura, QStringLiteral("sheets/s"), apertura / pavimentoApertura);
    // Each ratio divides the editor's total seconds over all rounds by the floor's total over the
    // same rounds.
    bench::report(QStringLiteral("editor_ld_save_%1_cells_%2").arg(cells, backend.label()),
                  rounds / salvataggio, QStringLiteral("sheets/s"),
                  salvataggio / pavimentoSalvataggio);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 20;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
    if (at >= 0 && at + 1 < args.size())
        rounds = qMax(1, args[at + 1].toInt());
    run(bench::BenchBackend::Kind::Sqlite, rounds);
    if (bench::BenchBackend::postgresAvailable())
        run(bench::BenchBackend::Kind::Postgres, rounds);
    return 0;
}
