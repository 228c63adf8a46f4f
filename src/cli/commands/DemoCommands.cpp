// `demo`: the product's main road on synthetic data, from an empty store to checked files.
#include "cli/Commands.h"
#include "cli/commands/Inizializzazione.h"
#include "cu/CompilazioneDemo.h"
#include "db/DatabaseNames.h"
#include "print/Stampa770.h"
#include "print/StampaCU.h"
#include "q770/GeneratoreF24.h"
#include "q770/Importazione770.h"
#include "telematico/FileCheck.h"
#include "telematico/FileViewer.h"
#include "telematico/SupportoTelematico770.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QDir>
#include <QElapsedTimer>

namespace cli {

namespace {

// Synopsis for usage errors and for registration. The defaults are 3 agents, 300 employees, a
// folder derived from the backend, and prints included.
const QString kSynopsis =
    QStringLiteral("demo [--agents N --employees M] [--folder DIR] [--no-print]");

// The synthetic data always starts from the same seed, so two runs (or two backends) write
// the same files.
constexpr unsigned kSeme = 2017;
// Self-employed payees generated for each agent, in addition to the employees.
constexpr int kAutonomiPerErogante = 6;
// Records of each written file shown at the end of a successful run.
constexpr int kRecordMostrati = 3;

// One timed step of the run, listed in the timing section of the summary.
struct Passo {
    QString nome;
    qint64 millisecondi = 0;
};

// Runs the demonstration as a fixed sequence of steps that share state. esegui opens both
// connections. compilaCU fills m_codici, which every later step uses. The exports set the two file
// paths, which the checks and the record preview read. Every step appends its lines to
// m_riepilogo.
class Dimostrazione {
public:
    Dimostrazione(CommandContext& context, int eroganti, int dipendenti, QString cartella,
                  bool stampe)
        : m_context(context), m_eroganti(eroganti), m_dipendenti(dipendenti),
          m_cartella(std::move(cartella)), m_stampeRichieste(stampe) {}

    int esegui();

private:
    // Prints the step's name to stderr, runs the work and records its duration, even when it
    // fails. A failure is also shown as a critical message naming the step.
    bool passo(const QString& nome, const std::function<bool()>& lavoro);
    bool storeVuoto();
    bool impostaStudio();
    bool compilaCU();
    bool compila770();
    template <typename Supporto, typename Richiesta>
    bool esporta(Richiesta richiesta, QString* path);
    bool esportaCU();
    bool esporta770();
    bool controlla(const QString& path);
    void mostraPrimiRecord(const QString& path);
    bool stampa();

    CommandContext& m_context;
    int m_eroganti;
    int m_dipendenti;
    QString m_cartella;
    bool m_stampeRichieste = true;
    std::unique_ptr<db::Connection> m_working;
    std::unique_ptr<db::Connection> m_general;
    QList<int> m_codici;
    QList<Passo> m_passi;
    QStringList m_riepilogo;
    QString m_fileCU;
    QString m_file770;
    QStringList m_stampe;
};

bool Dimostrazione::passo(const QString& nome, const std::function<bool()>& lavoro) {
    QElapsedTimer timer;
    timer.start();
    QTextStream err(stderr);
    err << "== " << nome << '\n';
    // Flushed so the step heading appears before anything the step itself writes.
    err.flush();
    const bool ok = lavoro();
    m_passi << Passo{nome, timer.elapsed()};
    if (!ok)
        m_context.ui.critical(QStringLiteral("Dimostrazione interrotta: ") + nome,
                              base::programTitle());
    return ok;
}

bool Dimostrazione::storeVuoto() {
    // Any agent already in the register stops the demonstration before synthetic data is written.
    const qint64 righe =
        db::nzInt(m_working->scalar(QStringLiteral("SELECT COUNT(*) FROM G_AnaErog")));
    if (righe == 0)
        return true;
    // The demo writes synthetic agents: it never mixes them with an office's own data.
    m_context.ui.critical(QStringLiteral("L'archivio contiene già %1 eroganti: la dimostrazione "
                                         "va eseguita su una cartella dati (o un database) nuova.")
                              .arg(righe),
                          base::programTitle());
    return false;
}

// The payroll office that transmits the files: the setup row every user shares, written only
// when the office has none of its own.
bool Dimostrazione::impostaStudio() {
    // The table name is resolved through the general database. An existing row with ID 0 is left
    // untouched.
    const QString table = m_general->table(db::names::Generale, QStringLiteral("A_GlobSetup"));
    if (db::nzInt(m_general->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                    QStringLiteral(" WHERE ID = 0"))) > 0)
        return true;
    // Inserts the ID 0 row with fixed demonstration values for the office.
    m_general->execute(
        QStringLiteral("INSERT INTO ") + table +
            QStringLiteral(" (ID, st1, st2, st3, n4, st19, st20) VALUES (0, ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("10"), QStringLiteral("STUDIO PAGHE DIMOSTRATIVO S.R.L."),
         QStringLiteral("07234560014"), 12345, QStringLiteral("01/09/2017"),
         QStringLiteral("01/09/2017")});
    return true;
}

bool Dimostrazione::compilaCU() {
    cu::OpzioniGeneratore opzioni;
    opzioni.eroganti = m_eroganti;
    opzioni.primoErogante = 1;
    // Integer division with a floor of 1. For example, 300 employees over 3 agents gives 100 each,
    // 10 over 3 gives 3 each (9 in all), and 2 over 3 gives 1 each.
    opzioni.dipendentiPerErogante = std::max(1, m_dipendenti / m_eroganti);
    opzioni.autonomiPerErogante = kAutonomiPerErogante;
    opzioni.seme = kSeme;
    const cu::EsitoCompilazioneDemo esito =
        cu::compilazioneDemo(*m_working, m_context.ui, m_context.user, opzioni);
    // The codes actually generated are kept for the 770, the exports, the checks and the prints.
    m_codici = esito.dati.eroganti;
    m_riepilogo << QStringLiteral("Paghe generate: %1 eroganti, %2 dipendenti, %3 autonomi")
                       .arg(esito.dati.eroganti.size())
                       .arg(esito.dati.dipendenti)
                       .arg(esito.dati.autonomi);
    m_riepilogo << QStringLiteral("CU compilate: %1 di lavoro dipendente, %2 di lavoro autonomo")
                       .arg(esito.certificazioniLD)
                       .arg(esito.certificazioniLA);
    return esito.riuscita;
}

bool Dimostrazione::compila770() {
    // F24 rows are generated with the same seed for the generated agents, then imported into the
    // 770.
    const int righe = q770::GeneratoreF24(*m_working, kSeme).genera(m_codici);
    q770::Importazione770 importazione(*m_working, *m_general, m_context.ui, m_context.user);
    const q770::EsitoImportazione770 esito = importazione.esegui(m_codici, {});
    // Counts the MOD_770 rows for the year 2017.
    const qint64 campi = db::nzInt(
        m_working->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE Anno = 2017")));
    m_riepilogo << QStringLiteral("770 compilato da %1 righe F24: %2 campi (frontespizio, ST, SV, "
                                  "SX); %3 eroganti senza copia storico")
                       .arg(righe)
                       .arg(campi)
                       .arg(esito.senzaCopiaStorico.size());
    return esito.riuscita;
}

// Works for any request type with agents, folder and user members. It runs the export over every
// generated agent into the demo folder. The path is stored even when the export fails, and the
// step succeeds only if the file was written without errors.
template <typename Supporto, typename Richiesta>
bool Dimostrazione::esporta(Richiesta richiesta, QString* path) {
    richiesta.agents = m_codici;
    richiesta.folder = m_cartella;
    richiesta.user = m_context.user;
    Supporto supporto(*m_working, *m_general, m_context.ui);
    const telematico::ExportOutcome esito = supporto.run(richiesta);
    *path = esito.path;
    return esito.written && !esito.errors;
}

bool Dimostrazione::esportaCU() {
    return esporta<telematico::SupportoTelematicoCU>(telematico::ExportRequestCU{}, &m_fileCU);
}

bool Dimostrazione::esporta770() {
    telematico::ExportRequest770 richiesta;
    // The 770 request also receives the demo folder as its workingFolder.
    richiesta.workingFolder = m_cartella;
    return esporta<telematico::SupportoTelematico770>(richiesta, &m_file770);
}

bool Dimostrazione::controlla(const QString& path) {
    // The file kind is taken from the path. The summary records the verdict and the record count.
    const telematico::CheckOutcome esito =
        telematico::checkFile(path, telematico::kindOfFile(path), m_context.ui);
    m_riepilogo << QStringLiteral("Controllo %1: %2, %3 record")
                       .arg(QDir::toNativeSeparators(path), esito.accepted
                                                                ? QStringLiteral("superato")
                                                                : QStringLiteral("RIFIUTATO"))
                       .arg(esito.records);
    return esito.accepted;
}

// The CU copies and the 770 of the first agent, as the office would hand them out.
bool Dimostrazione::stampa() {
    const QString cartella = m_cartella + QStringLiteral("/stampe");
    // One print environment is shared: the CU prints use it as built, and modalita is set to 2
    // before the 770 print.
    print::AmbienteStampa ambiente = print::AmbienteStampa::predefinito(1, m_context.user);
    const print::EsitoStampa cu = print::StampaCU(*m_working, *m_general, m_context.ui, ambiente)
                                      .stampa({m_codici.first()}, {}, false, cartella);
    ambiente.modalita = 2;
    const print::EsitoStampa q770 = print::Stampa770(*m_working, *m_general, m_context.ui, ambiente)
                                        .stampa({m_codici.first()}, {}, cartella);
    // Both the individual files and the collection files of each print are listed at the end.
    for (const print::EsitoStampa* esito : {&cu, &q770})
        m_stampe << esito->file << esito->raccolta;
    m_riepilogo << QStringLiteral("Stampe dell'erogante %1: %2 copie CU, %3 pagine del 770")
                       .arg(m_codici.first(), 3, 10, QLatin1Char('0'))
                       .arg(cu.file.size())
                       .arg(q770.pagine);
    return cu.riuscita && q770.riuscita;
}

void Dimostrazione::mostraPrimiRecord(const QString& path) {
    telematico::FileViewer viewer(m_context.ui);
    m_context.out << "\n"
                  << QDir::toNativeSeparators(path) << " (primi " << kRecordMostrati
                  << " record)\n";
    // The viewer calls back once per row, and only rows numbered 1 to 3 are printed.
    viewer.load(path, telematico::kindOfFile(path), [&](const telematico::ViewerRow& row) {
        if (row.number <= kRecordMostrati)
            m_context.out << "  " << row.joined() << '\n';
    });
}

int Dimostrazione::esegui() {
    // The databases are created first. Only then are both connections opened, the store tested for
    // emptiness and the office setup written, all before any timed data step.
    if (!passo(QStringLiteral("Creazione dei database"), [&] { return inizializza(m_context); }))
        return kFailure;
    m_working = m_context.open(m_context.workingDatabase());
    m_general = m_context.open(db::names::Generale);
    if (!m_working || !m_general || !storeVuoto() || !impostaStudio())
        return kFailure;
    // The output folder is created with any missing parents, and failing that the demonstration
    // stops.
    if (!QDir().mkpath(m_cartella)) {
        m_context.ui.critical(QStringLiteral("Impossibile creare la cartella ") + m_cartella,
                              base::programTitle());
        return kFailure;
    }
    // The && chain stops at the first failing step, so later steps neither run nor appear in the
    // timings. --no-print drops the print step entirely.
    const bool ok =
        passo(QStringLiteral("Paghe di esempio e compilazione CU"), [&] { return compilaCU(); }) &&
        passo(QStringLiteral("F24 di esempio e compilazione 770"), [&] { return compila770(); }) &&
        passo(QStringLiteral("File telematico CU"), [&] { return esportaCU(); }) &&
        passo(QStringLiteral("File telematico 770"), [&] { return esporta770(); }) &&
        passo(QStringLiteral("Controllo dei file"),
              [&] { return controlla(m_fileCU) && controlla(m_file770); }) &&
        (!m_stampeRichieste ||
         passo(QStringLiteral("Stampe CU e 770 del primo erogante"), [&] { return stampa(); }));
    // The summary, timings and file list are printed even after a failure, so the partial results
    // stay visible. The record preview follows only on success.
    m_context.out << "Riepilogo della dimostrazione\n";
    for (const QString& riga : std::as_const(m_riepilogo))
        m_context.out << "  " << riga << '\n';
    m_context.out << "Tempi\n";
    for (const Passo& p : std::as_const(m_passi))
        m_context.out << "  " << p.nome << ": "
                      << QString::number(double(p.millisecondi) / 1000.0, 'f', 1) << " s\n";
    m_context.out << "File scritti\n  " << QDir::toNativeSeparators(m_fileCU) << "\n  "
                  << QDir::toNativeSeparators(m_file770) << '\n';
    if (!m_stampe.isEmpty())
        m_context.out << "Stampe\n";
    for (const QString& pdf : std::as_const(m_stampe))
        m_context.out << "  " << QDir::toNativeSeparators(pdf) << '\n';
    if (!ok)
        return kFailure;
    mostraPrimiRecord(m_fileCU);
    mostraPrimiRecord(m_file770);
    return kSuccess;
}

int runDemo(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(
            context.args,
            {QStringLiteral("agents"), QStringLiteral("employees"), QStringLiteral("folder")},
            {QStringLiteral("no-print")}, &error))
        return context.usage(error, kSynopsis);
    // Absent options give 3 agents and 300 employees.
    int eroganti = 0;
    int dipendenti = 0;
    if (!options.intValue(QStringLiteral("agents"), 3, &eroganti, &error) ||
        !options.intValue(QStringLiteral("employees"), 300, &dipendenti, &error))
        return context.usage(error, kSynopsis);
    // Refuses fewer than 1 or more than 999 agents, and fewer than 1 employee.
    if (eroganti < 1 || eroganti > 999 || dipendenti < 1)
        return context.usage(QStringLiteral("--agents va da 1 a 999, --employees da 1 in su"),
                             kSynopsis);
    // The road runs from start to end without stopping on the questions of the windows.
    context.ui.neverAsk();
    QString cartella = options.value(QStringLiteral("folder"));
    // Without --folder, the files go under "telematici" in the SQLite data folder, or in the
    // default data folder for other backends.
    if (cartella.isEmpty())
        cartella = (context.backend.type == db::BackendType::Sqlite
                        ? context.backend.dataFolder
                        : db::BackendConfig::defaultDataFolder()) +
                   QStringLiteral("/telematici");
    // Scripts and tests that need only the files leave out the prints, the longest step.
    return Dimostrazione(context, eroganti, dipendenti, QDir(cartella).absolutePath(),
                         !options.flag(QStringLiteral("no-print")))
        .esegui();
}

} // namespace

// Registers the "demo" command under its synopsis, with runDemo as the handler.
void appendDemoCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("demo"), kSynopsis,
                        QStringLiteral("inizializza i database, genera paghe, F24 e compensi di "
                                       "esempio, compila CU e 770, scrive, controlla e mostra i "
                                       "file telematici"),
                        &runDemo};
}

} // namespace cli
