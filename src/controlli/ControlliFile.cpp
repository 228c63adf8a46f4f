/*
 * Checks an electronic file in two passes. First telematico checks the file's length, head and
 * tail, and a refusal there ends the check. Then RecordReader reads exactly the record count that
 * check reported, and for each record RecordCheck reports frame faults as TEL-02 and
 * LettoreContenuti groups records into subjects for ControlloContenuti. LettoreContenuti keeps a
 * single open subject. Records A, B and Z, or a change of payee or module key, close it, decode
 * its values by format and hand it over. The closing chiudi() after the loop examines the last
 * subject.
 */
#include "controlli/ControlliFile.h"

#include "base/ScriptedUi.h"
#include "base/Windows1252.h"
#include "controlli/ControlloContenuti.h"
#include "telematico/FileCheck.h"
#include "telematico/RecordCheck.h"
#include "telematico/RecordLayout.h"
#include "telematico/RecordReader.h"

#include <algorithm>

namespace controlli {

namespace {

using telematico::FileKind;
using telematico::Span;

QString testo(const char* bytes, Span span) {
    // span.start is a 1-based column, so span {23, 16} reads the 16 bytes starting at index 22.
    // They are decoded as Windows-1252.
    return base::decodeWindows1252(QByteArray(bytes + span.start - 1, span.width));
}

QString testoPulito(const char* bytes, Span span) {
    return testo(bytes, span).trimmed();
}

// Groups the records of a file into subjects as they come and hands each to the examination
// when the next one begins.
class LettoreContenuti {
public:
    LettoreContenuti(FileKind kind, ControlloContenuti& esame) : m_kind(kind), m_esame(esame) {}

    void leggi(const char* bytes, int numero);
    void chiudi();

private:
    void testa(const char* bytes, int numero);
    void frontespizio(const char* bytes, int numero);
    void corpo(const char* bytes, int numero);
    void apri(Ambito ambito, const char* bytes, int numero, const QString& chiave);
    void caselle(const char* bytes, int numero, int modulo);

    FileKind m_kind;
    ControlloContenuti& m_esame;
    Soggetto m_soggetto;
    QString m_chiave; // what keeps records in one subject: payee and certification, or module
    // True while m_soggetto holds a subject not yet handed to the examination.
    bool m_aperto = false;
};

void LettoreContenuti::leggi(const char* bytes, int numero) {
    // Records of types A, B and Z each close the open subject. Body types come from the file
    // kind's rules, and any other first byte is ignored.
    switch (bytes[0]) {
    case 'A':
        chiudi();
        testa(bytes, numero);
        break;
    case 'B':
        chiudi();
        frontespizio(bytes, numero);
        break;
    case 'Z':
        chiudi();
        break;
    default:
        if (telematico::fileRules(m_kind).bodyRecord(bytes[0]))
            corpo(bytes, numero);
    }
}

void LettoreContenuti::testa(const char* bytes, int numero) {
    Soggetto fornitore;
    fornitore.ambito = Ambito::File;
    fornitore.record = numero;
    // The label gives the field's position in the record, since a head record has no form field
    // codes.
    fornitore.codiciFiscali << CampoLetto{QStringLiteral("pos. 23-38"),
                                          testoPulito(bytes, telematico::layout::supplierCf), 0,
                                          numero};
    m_esame.esamina(std::move(fornitore));
}

void LettoreContenuti::frontespizio(const char* bytes, int numero) {
    using telematico::PositionalKind;
    Soggetto erogante;
    erogante.ambito = Ambito::Erogante;
    erogante.codiceFiscaleErogante = testoPulito(bytes, telematico::layout::agentCf);
    erogante.erogante = erogante.codiceFiscaleErogante;
    // Uses the same format keys as the store-side reader, so both paths apply the same rules.
    erogante.formati = m_kind == FileKind::CU ? QStringLiteral("BAC") : QStringLiteral("BAO");
    erogante.record = numero;
    const auto& campi =
        m_kind == FileKind::CU ? telematico::recordBLayoutCU() : telematico::recordBLayout770();
    for (const telematico::PositionalField& campo : campi) {
        // Fields with no form entry number cannot be named by a code, so they are skipped.
        if (campo.entry <= 0)
            continue;
        QString valore = testoPulito(bytes, campo.span);
        if (campo.kind == PositionalKind::Date) {
            // Zeros are the file's empty date; anything else that is not a date stays as
            // written for the rule that refuses it.
            const QString data = telematico::dateFromFile(valore);
            // An all-zero or blank value becomes empty and is dropped below. A text that
            // dateFromFile rejects and that is not all zeros is kept unchanged.
            valore =
                !data.isEmpty() || valore.count(QLatin1Char('0')) == valore.size() ? data : valore;
        } else if (campo.kind != PositionalKind::Text &&
                   campo.kind != PositionalKind::NumericText &&
                   campo.kind != PositionalKind::Number) {
            // Fields of any other positional kind are not examined.
            continue;
        }
        if (!valore.isEmpty())
            erogante.campi << CampoLetto{telematico::entryCode(campo.entry), valore, 1, numero};
    }
    m_esame.esamina(std::move(erogante));
}

void LettoreContenuti::corpo(const char* bytes, int numero) {
    // Never null here: leggi() calls corpo() only after bodyRecord() found the type.
    const telematico::BodyRecord* tipo = telematico::fileRules(m_kind).bodyRecord(bytes[0]);
    const int modulo = testoPulito(bytes, telematico::layout::module).toInt();
    if (tipo->payee) {
        // The payee and the certification number together mark one certification, so two
        // certifications of the same payee stay apart.
        const QString chiave = testoPulito(bytes, telematico::layout::payeeCf) + QLatin1Char('|') +
                               testoPulito(bytes, telematico::layout::certificationNumber);
        // Record D opens a certification; G and H continue the one of their payee.
        if (bytes[0] == 'D' || !m_aperto || chiave != m_chiave) {
            apri(Ambito::Certificazione, bytes, numero, chiave);
            m_soggetto.percipiente = testoPulito(bytes, telematico::layout::payeeCf);
            m_soggetto.codiciFiscali
                << CampoLetto{QStringLiteral("pos. 26-41"), m_soggetto.percipiente, modulo, numero};
        }
        // A record G or H sets the kind, the later one winning. Record D leaves the 'D' that
        // apri() set.
        if (bytes[0] != 'D')
            m_soggetto.specie = bytes[0];
    } else {
        // For a record of type X in module 2, the key is "X2". A new module or type opens a new
        // quadro subject.
        const QString chiave = QLatin1Char(bytes[0]) + QString::number(modulo);
        if (!m_aperto || chiave != m_chiave) {
            apri(Ambito::Quadro, bytes, numero, chiave);
            if (m_kind == FileKind::CU)
                m_soggetto.formati = QStringLiteral("CTC");
        }
    }
    caselle(bytes, numero, modulo);
}

void LettoreContenuti::apri(Ambito ambito, const char* bytes, int numero, const QString& chiave) {
    // Hands over the previous subject before it is overwritten.
    chiudi();
    m_soggetto = Soggetto();
    m_soggetto.ambito = ambito;
    m_soggetto.codiceFiscaleErogante = testoPulito(bytes, telematico::layout::agentCf);
    m_soggetto.erogante = m_soggetto.codiceFiscaleErogante;
    // Kind 'D' is the default until a G or H record of the certification arrives.
    m_soggetto.specie = 'D';
    m_soggetto.record = numero;
    m_chiave = chiave;
    m_aperto = true;
}

void LettoreContenuti::caselle(const char* bytes, int numero, int modulo) {
    using telematico::kCodeWidth;
    for (int n = 0; n < telematico::kSlotCount; ++n) {
        // Slot n starts kFirstSlot + n * kSlotWidth, holding a code of kCodeWidth bytes and then a
        // value of kValueWidth bytes.
        const int inizio = telematico::kFirstSlot + n * telematico::kSlotWidth;
        // Most records end in empty slots: they are passed over without decoding.
        const char* slot = bytes + inizio - 1;
        // The raw bytes are tested before any decoding, so empty slots cost no string work.
        if (std::all_of(slot, slot + kCodeWidth, [](char c) { return c == ' '; }))
            continue;
        const QString codice = testoPulito(bytes, {inizio, kCodeWidth});
        if (codice.isEmpty())
            continue;
        const QString valore = testo(bytes, {inizio + kCodeWidth, telematico::kValueWidth});
        // A long text goes on in the next slots of the same field, each piece after a "+".
        if (valore.startsWith(QLatin1Char('+')) && !m_soggetto.campi.isEmpty() &&
            m_soggetto.campi.last().codice == codice && m_soggetto.campi.last().modulo == modulo) {
            m_soggetto.campi.last().valore += valore.mid(1);
            continue;
        }
        m_soggetto.campi << CampoLetto{codice, valore, modulo, numero};
    }
}

void LettoreContenuti::chiudi() {
    if (!m_aperto)
        return;
    m_aperto = false;
    for (CampoLetto& campo : m_soggetto.campi) {
        // The format key depends on the subject. In certifications, AU codes use "AUC" and all
        // others "LDC". Quadri use the subject's formati ("CTC" in a CU) or else the code's first
        // two letters.
        const QString chiave =
            m_soggetto.ambito == Ambito::Certificazione
                ? (campo.codice.startsWith(QLatin1String("AU")) ? QStringLiteral("AUC")
                                                                : QStringLiteral("LDC"))
                : (m_soggetto.formati.isEmpty() ? campo.codice.left(2) : m_soggetto.formati);
        const QString scritto = campo.valore.trimmed();
        const QString valore =
            telematico::decodeValue(scritto, m_esame.formatoOut(chiave, campo.codice));
        // A value the file cannot carry (a date that is no date) stays as written.
        campo.valore = valore.isEmpty() ? scritto : valore;
    }
    m_esame.esamina(std::move(m_soggetto));
}

// The whole-file check of the record frame, its findings counted in as rule TEL-02; a file
// refused on its length, head or tail is rule TEL-01 and is not read further.
bool controllaCornice(const QString& path, FileKind kind, ControlloContenuti& esame, int* records) {
    // Collects the check's messages as texts instead of showing them.
    base::ScriptedUi messaggi;
    const telematico::CheckOutcome esito = telematico::checkHeadAndTail(path, kind, messaggi);
    if (!esito.accepted) {
        Rilievo rilievo;
        rilievo.messaggio =
            messaggi.texts().join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // A refusal that left no message is reported as a missing file.
        if (rilievo.messaggio.isEmpty())
            rilievo.messaggio = QStringLiteral("il file ") + path + QStringLiteral(" non esiste");
        esame.rileva("TEL-01", rilievo);
        return false;
    }
    *records = esito.records;
    return true;
}

} // namespace

Risultato controllaFile(const QString& path, db::Connection& general) {
    Risultato risultato;
    // The argument true is passed only on this file path. The store path builds the examination
    // without it.
    ControlloContenuti esame(general, risultato, true);
    const FileKind kind = telematico::kindOfFile(path);
    int records = 0;
    if (!controllaCornice(path, kind, esame, &records))
        return risultato;
    telematico::RecordReader reader;
    if (!reader.open(path)) {
        // An open failure is a TEL-01 finding carrying only the reader's error text.
        esame.rileva("TEL-01", Rilievo{{}, {}, {}, {}, 0, {}, 0, reader.errorString()});
        return risultato;
    }
    telematico::RecordCheck cornice(kind, records);
    LettoreContenuti lettore(kind, esame);
    for (int n = 1; n <= records; ++n) {
        const char* bytes = reader.nextBytes();
        // A null record means a read error or a file shorter than its count. The finding carries
        // the number n where reading stopped.
        if (!bytes) {
            esame.rileva("TEL-01",
                         Rilievo{{},
                                 {},
                                 {},
                                 {},
                                 0,
                                 {},
                                 n,
                                 reader.failed() ? reader.errorString()
                                                 : QStringLiteral("il file è stato accorciato")});
            break;
        }
        // Frame faults do not stop the content reading, and the record is still handed to the
        // reader below.
        const QStringList difetti = cornice.faults(bytes, n);
        if (!difetti.isEmpty()) {
            Rilievo rilievo;
            // Head and tail records carry no agent code, so the finding leaves the agent empty for
            // them.
            if (bytes[0] != 'A' && bytes[0] != 'Z')
                rilievo.erogante = testoPulito(bytes, telematico::layout::agentCf);
            rilievo.record = n;
            rilievo.campo = QStringLiteral("tipo ") + QLatin1Char(bytes[0]);
            rilievo.messaggio = difetti.join(QStringLiteral("; "));
            esame.rileva("TEL-02", rilievo);
        }
        lettore.leggi(bytes, n);
        ++risultato.record;
    }
    // Examines the last subject, which stays open when the loop ends early or the file has no Z.
    lettore.chiudi();
    risultato.errori = esame.erroriDatabase();
    return risultato;
}

} // namespace controlli
