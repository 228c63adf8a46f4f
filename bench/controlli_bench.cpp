// The content checks of a CU file of about 200 MB (one certification of employee income per
// payee: a record D with the register data and a record G with the amounts and the family),
// against the whole-file structural check of the same file as the floor; then the peak
// memory, which must not follow the size of the file.
#include "BenchSupport.h"
#include "Floors.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "controlli/ControlliFile.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "editors/CodiceFiscale.h"
#include "telematico/FileCheck.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/Record.h"
#include "telematico/SupplierSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Payees cycle through these ten surnames: payee 23 is VERDI.
const char* const kCognomi[] = {"ROSSI", "BIANCHI", "VERDI",    "NERI",  "GALLI",
                                "COSTA", "FERRARI", "ESPOSITO", "RICCI", "MARINO"};
// This agent code goes into record B and into the head of every D and G record.
const QByteArray kErogante = "00010000016";

QByteArray campo(const char* codice) {
    return QByteArray(codice);
}

QByteArray destra(const QByteArray& valore) {
    // This right-aligns a value in a field of kValueWidth bytes with leading spaces, so it assumes
    // the value is no wider than that.
    return QByteArray(telematico::kValueWidth - valore.size(), ' ') + valore;
}

// The head of a payee record: agent, module, payee and certification number.
telematico::Record testa(char lettera, const QByteArray& cf, int certificazione) {
    telematico::Record record;
    // The record letter goes at position 1, the agent at 2 to 17 and the module at 18 to 25.
    record.put(1, 1, QByteArray(1, lettera));
    record.put(2, 16, kErogante);
    record.put(18, 8, "00000001");
    record.put(26, 16, cf);
    // The certification number is zero-padded to five digits: 7 becomes 00007.
    record.put(42, 5, QByteArray::number(certificazione).rightJustified(5, '0'));
    return record;
}

QString scriviFile(const QString& cartella, int percipienti) {
    // The file is written as record A, record B, then a D and a G record for each payee, then
    // record Z, one fixed-length record per write.
    const QString path = QDir(cartella).filePath(QStringLiteral("MCU001.017"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    telematico::Supplier supplier;
    supplier.fiscalCode = QString::fromLatin1(kErogante);
    supplier.type = QStringLiteral("01");
    file.write(telematico::buildRecordA(telematico::FileKind::CU, supplier).data(),
               telematico::kRecordLength);
    telematico::Record b;
    b.put(1, 1, "B");
    b.put(2, 16, kErogante);
    b.put(18, 8, "00000001");
    b.put(137, 60, "AZIENDA DI PROVA");
    file.write(b.data(), telematico::kRecordLength);
    const QDate primo(1950, 1, 1);
    for (int p = 0; p < percipienti; ++p) {
        const QByteArray cognome = kCognomi[p % 10];
        // Ten payees in a row share a birth date and differ by surname; the date moves by one day
        // every ten payees and wraps after 20,000 days. Payee 25 is COSTA, born on 3 January 1950.
        const QDate nascita = primo.addDays(p / 10 % 20000);
        const QByteArray cf =
            editors::CodiceFiscale::calcola(QString::fromLatin1(cognome), QStringLiteral("MARIO"),
                                            nascita, QStringLiteral("M"), QStringLiteral("H501"))
                .toLatin1();
        telematico::Record d = testa('D', cf, p + 1);
        int slot = 1;
        // The slot counter is captured by reference, so each call takes the next free slot of the
        // record being filled.
        auto metti = [&](telematico::Record& r, const char* codice, const QByteArray& valore) {
            r.putSlot(slot++, campo(codice), valore);
        };
        metti(d, "DA001001", kErogante);
        metti(d, "DA002001", cf);
        metti(d, "DA002002", cognome);
        metti(d, "DA002003", "MARIO");
        metti(d, "DA002004", "M");
        metti(d, "DA002005", destra(nascita.toString(QStringLiteral("ddMMyyyy")).toLatin1()));
        metti(d, "DA002006", "Roma");
        metti(d, "DA002007", "RM");
        file.write(d.data(), telematico::kRecordLength);
        telematico::Record g = testa('G', cf, p + 1);
        // The counter goes back to 1 for record G, whose slots are numbered from the start of the
        // record.
        slot = 1;
        metti(g, "DB001001", destra("31234,56"));
        metti(g, "DB001006", destra("365"));
        metti(g, "DB001008", destra("01012016"));
        metti(g, "DB001021", destra("7234,56"));
        metti(g, "DB001022", destra("534,12"));
        // Thirty more amounts go in fields DB001300 to DB001329, valued 1,00 to 30,00.
        for (int f = 0; f < 30; ++f)
            g.putSlot(slot++, QByteArray("DB001") + QByteArray::number(300 + f),
                      destra(QByteArray::number(f + 1) + ",00"));
        // There are four family rows of four fields each; with the 5 and 30 amounts above, record
        // G holds 51 slots.
        for (const char* riga : {"DB602", "DB603", "DB604", "DB605"}) {
            g.putSlot(slot++, QByteArray(riga) + "001", "F");
            g.putSlot(slot++, QByteArray(riga) + "004", cf);
            g.putSlot(slot++, QByteArray(riga) + "005", destra("12"));
            g.putSlot(slot++, QByteArray(riga) + "A07", "50");
        }
        file.write(g.data(), telematico::kRecordLength);
    }
    file.write(telematico::buildRecordZ({1, 0, percipienti, percipienti, 0}).data(),
               telematico::kRecordLength);
    return path;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // 52,500 payees make 105,003 records: a file of about 200 MB.
    int percipienti = 52500;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--payees"));
    if (at >= 0 && at + 1 < args.size())
        percipienti = args[at + 1].toInt();

    // The file checks need only the embedded general database, loaded with the format table and
    // municipalities that controllaFile reads through that connection.
    bench::BenchBackend backend(bench::BenchBackend::Kind::Sqlite);
    auto general = db::Connection::open(backend.config(), db::names::Generale);
    db::loadFormatTable(*general, base::programDataFolder());
    db::loadMunicipalities(*general, base::programDataFolder());
    QTemporaryDir cartella;
    const QString path = scriviFile(cartella.path(), percipienti);
    // The record count is the file size divided by the record length, as an integer, before
    // conversion to double.
    const double records = double(QFileInfo(path).size() / telematico::kRecordLength);

    // The peak before the checks already includes writing the file, so the ratio reported later
    // shows only what the content check adds.
    const double primaDelControllo = bench::peakMemoryMiB();
    controlli::Risultato risultato;
    const double contenuti =
        bench::seconds([&] { risultato = controlli::controllaFile(path, *general); });
    // The structural check runs after the peak is taken, so its memory is not in picco.
    const double picco = bench::peakMemoryMiB();
    base::ScriptedUi ui;
    const double struttura =
        bench::seconds([&] { telematico::checkFile(path, telematico::FileKind::CU, ui); });

    bench::report(QStringLiteral("controlli_file_records_per_second"), records / contenuti,
                  QStringLiteral("records/s"), contenuti / struttura);
    bench::report(QStringLiteral("controlli_floor_structural_check_records_per_second"),
                  records / struttura, QStringLiteral("records/s"), 1.0);
    bench::report(QStringLiteral("controlli_file_records"), records, QStringLiteral("records"),
                  1.0);
    bench::report(QStringLiteral("controlli_file_findings"), risultato.totale(),
                  QStringLiteral("findings"), 1.0);
    // A ratio near 1 means the content check raised the peak little above where writing the file
    // left it.
    bench::report(QStringLiteral("controlli_file_peak"), picco, QStringLiteral("MiB"),
                  picco / primaDelControllo);
    return 0;
}
