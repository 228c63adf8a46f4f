// Prints the payees' CU copies of one agent (one PDF each and the collecting file) and
// compares the rate with a floor measured in the same run: the same number of pages, drawn
// with the same boxes and labels but no data, written as the same files. The peak memory is
// measured after a tenth of the payees and after all of them: it should stay flat.
#include "BenchSupport.h"
#include "Floors.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "cu/GeneratorePaghe.h"
#include "cu/cls_CUD_2.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "print/Impaginatore.h"
#include "print/ScritturaPdf.h"
#include "print/StampaCU.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

constexpr int kErogante = 1;

QString codici(int employees) {
    QString all;
    for (int i = 1; i <= employees; ++i)
        all += QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    return all;
}

// Payees' copies per second; the pages written go to `pagine`.
double printRate(db::Connection& working, db::Connection& general, const QStringList& payees,
                 int* pagine) {
    // The directory and every PDF written into it are removed when printRate returns, so the tenth
    // run's files are gone before the full run writes its own.
    QTemporaryDir cartella;
    base::ScriptedUi ui;
    print::StampaCU stampa(working, general, ui, print::AmbienteStampa::predefinito(1, 0));
    print::EsitoStampa esito;
    // Only the call to stampa is timed, and the rate is the number of entries in esito.file
    // divided by those seconds.
    const double seconds =
        bench::seconds([&] { esito = stampa.stampa({kErogante}, payees, false, cartella.path()); });
    *pagine = esito.pagine;
    return double(esito.file.size()) / seconds;
}

// Lays out the CU report's pages once with no data, then times only the writing of a PDF for each
// payee and the appending of the same pages to one collecting file, as the print does.
double floorRate(int payees, int pagesPerPayee) {
    QString errore;
    const auto definizione = print::DefinizioneReport::carica(
        base::programDataFolder() + QStringLiteral("/reports/CU/2017/rptCULD.json"), &errore);
    QList<print::RigaStampa> righe;
    // The definition's pages are taken in turn: with 3 pages a payee and a definition of 2 pages,
    // the rows point at pages 0, 1, 0.
    for (int i = 0; i < pagesPerPayee; ++i) {
        const print::PaginaModello& modello =
            definizione->pagine[qsizetype(i) % definizione->pagine.size()];
        print::RigaStampa riga;
        riga.quadro = 303;
        riga.pagina = modello.pagina;
        righe << riga;
    }
    const print::ParametriReport parametri;
    // The layout is done outside the timer, so the floor holds the cost of writing files and
    // nothing of composing pages.
    const QList<print::PaginaStampata> pagine =
        print::Impaginatore(*definizione, parametri).impagina(righe);
    QTemporaryDir cartella;
    const double seconds = bench::seconds([&] {
        print::RaccoltaPdf raccolta(cartella.filePath(QStringLiteral("raccolta.pdf")),
                                    QStringLiteral("r"));
        raccolta.apri(&errore);
        for (int i = 0; i < payees; ++i) {
            print::scriviPdf(cartella.filePath(QStringLiteral("%1.pdf").arg(i)), pagine,
                             QStringLiteral("p"), &errore);
            raccolta.aggiungi(pagine);
        }
        raccolta.chiudi(&errore);
    });
    // The result is payees per second, the same unit printRate reports.
    return payees / seconds;
}

void run(bench::BenchBackend::Kind kind, int employees) {
    bench::BenchBackend backend(kind);
    auto working = db::Connection::open(backend.config(), db::names::Cud);
    auto general = db::Connection::open(backend.config(), db::names::Generale);
    // A single agent with `employees` employees and no self-employed payees.
    cu::OpzioniGeneratore opzioni;
    opzioni.eroganti = 1;
    opzioni.dipendentiPerErogante = employees;
    opzioni.autonomiPerErogante = 0;
    cu::GeneratorePaghe(*working, opzioni).genera();
    base::ScriptedUi ui;
    // The import and the print both name the agent as kErogante, so only this agent's
    // certifications are printed.
    cu::cls_CUD_2(*working, ui, 0).ImportaCULD(kErogante, codici(employees), 0, 0);
    QStringList payees;
    // The payees are the distinct non-blank fiscal codes the import left in MOD_CU, sorted, so
    // both timed runs print them in the same order.
    QSqlQuery q = working->query(
        QStringLiteral("SELECT DISTINCT CodFisc FROM MOD_CU WHERE CodFisc <> '' ORDER BY CodFisc"));
    while (q.next())
        payees << q.value(0).toString();
    q.finish();

    int pagine = 0;
    // A first run on a tenth of the payees, at least one; the peak after it is the base of the
    // flat-memory ratio reported below.
    printRate(*working, *general, payees.mid(0, std::max<qsizetype>(1, payees.size() / 10)),
              &pagine);
    const double memoriaDecimo = bench::peakMemoryMiB();
    const double rate = printRate(*working, *general, payees, &pagine);
    const double memoria = bench::peakMemoryMiB();
    // Pages a payee, rounded to the nearest whole and at least 1: 4,100 pages over 2,000 payees
    // gives 2.05, so the floor draws 2 pages each.
    const int perPayee = std::max(1, int(double(pagine) / double(payees.size()) + 0.5));
    const double floor = floorRate(int(payees.size()), perPayee);
    const QString label = backend.label();
    // The ratio is floor over rate, so it grows as the print falls behind: a floor of 400 payees/s
    // against 100 gives 4.
    bench::report(QStringLiteral("print_cu_%1").arg(label), rate, QStringLiteral("payees/s"),
                  floor / rate);
    bench::report(QStringLiteral("print_cu_floor_%1").arg(label), floor, QStringLiteral("payees/s"),
                  1.0);
    bench::report(QStringLiteral("print_cu_pages_%1").arg(label),
                  double(pagine) / double(payees.size()), QStringLiteral("pages/payee"), 1.0);
    bench::report(QStringLiteral("print_cu_peak_memory_tenth_%1").arg(label), memoriaDecimo,
                  QStringLiteral("MiB"), 1.0);
    bench::report(QStringLiteral("print_cu_peak_memory_all_%1").arg(label), memoria,
                  QStringLiteral("MiB"), memoria / memoriaDecimo);
}

} // namespace

int main(int argc, char** argv) {
    // A platform already set in the environment is kept; otherwise offscreen lets QGuiApplication
    // start where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int employees = 2000;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--employees"));
    if (at >= 0 && at + 1 < args.size())
        employees = args[at + 1].toInt();
    run(bench::BenchBackend::Kind::Sqlite, employees);
    if (bench::BenchBackend::postgresAvailable())
        run(bench::BenchBackend::Kind::Postgres, employees);
    return 0;
}
