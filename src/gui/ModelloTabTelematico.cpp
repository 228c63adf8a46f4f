/*
 * Table model over a file of fixed-length records that keeps only an index in memory. indicizza
 * reads every record once and counts the rows its decoding yields. It stores each record's first
 * row as a running total, plus a numbered fault reason. carica installs the index and opens the
 * reader. A row is mapped back to its record by binary search in primaRiga, and records are
 * decoded again on demand: the last one is kept aside, the others in a cache weighted by row
 * count. cerca walks the records in a circle from the current row.
 */
#include "gui/ModelloTabTelematico.h"

#include "telematico/Record.h"
#include "telematico/RecordCheck.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace gui {

using telematico::FileViewer;
using telematico::ViewerRow;

namespace {

// The rows of one record, after the row of its faults. A record that cannot be decoded still
// shows, with a row saying why: the first pass and the view must count the same rows.
QList<ViewerRow> decodifica(const telematico::Record& record, int n, telematico::FileKind kind,
                            const QString& difetti, QString* errore = nullptr) {
    QList<ViewerRow> righe;
    // The fault row comes first, so a faulty record shows one more row than its decoded fields.
    if (!difetti.isEmpty())
        righe << FileViewer::nonConformingRow(record, n, kind, difetti);
    try {
        FileViewer::decode(record, n, kind, [&](const ViewerRow& riga) { righe << riga; });
    } catch (const std::exception& error) {
        // A decoding exception becomes one more nonconforming row, so indicizza and righeDi count
        // the same rows for that record. The reason is also handed back through errore.
        const QString motivo =
            QStringLiteral("record non decodificato: ") + QString::fromUtf8(error.what());
        righe << FileViewer::nonConformingRow(record, n, kind, motivo);
        if (errore)
            *errore = motivo;
    }
    return righe;
}

// Field codes are two letters and six digits; anything else is looked for in every row.
bool eCodiceCampo(const QString& codice) {
    // Only the start is tested: two capitals and a digit. "AU1" matches but "AU" does not, and the
    // text reaching here is already upper-cased.
    static const QRegularExpression forma(QStringLiteral("^[A-Z]{2}[0-9]"));
    return forma.match(codice).hasMatch();
}

} // namespace

ModelloTabTelematico::Indice ModelloTabTelematico::indicizza(const QString& path,
                                                             telematico::FileKind kind, int records,
                                                             const Avanzamento& avanzamento,
                                                             int passo) {
    Indice indice;
    indice.path = path;
    indice.kind = kind;
    // primaRiga holds records + 1 entries: entry k is the first row of record k + 1, and the last
    // entry is the total. For example, records of 3 and 2 rows give {0, 3, 5}.
    indice.primaRiga.reserve(size_t(records) + 1);
    indice.primaRiga.push_back(0);
    indice.difetto.reserve(size_t(records));
    QHash<QString, quint32> numeri; // of the reasons met
    telematico::RecordReader reader;
    // A file that will not open yields zero rows with completo false.
    if (!reader.open(path))
        return indice;
    telematico::RecordCheck check(kind, records);
    quint32 righe = 0;
    for (int n = 1; n <= records; ++n) {
        const char* bytes = reader.nextBytes();
        // An early end of file returns the records read so far, and completo stays false.
        if (!bytes)
            return indice;
        const auto record = telematico::Record::fromBytes(
            QByteArray::fromRawData(bytes, telematico::kRecordLength));
        QStringList difetti = check.faults(bytes, n);
        quint32 numero = 0;
        if (!difetti.isEmpty()) {
            const QString motivo = difetti.join(QStringLiteral("; "));
            // Reasons are numbered from 1 in the order first met and stored only once; 0 in
            // difetto means no fault. The same joined reason on records 4 and 9 gets one number.
            numero = numeri.value(motivo);
            if (numero == 0) {
                indice.motivi << motivo;
                numero = quint32(indice.motivi.size());
                numeri.insert(motivo, numero);
            }
        }
        indice.difetto.push_back(numero);
        QString errore;
        // Decoding now, fault row included, counts exactly the rows righeDi will produce later.
        righe += quint32(decodifica(record, n, kind, indice.difettiDi(n), &errore).size());
        if (!errore.isEmpty())
            difetti << errore; // decoding the record again meets it again
        if (!difetti.isEmpty())
            indice.badRecords.add(n, record.letter(), difetti);
        indice.primaRiga.push_back(righe);
        // The callback runs every passo records, so passo must not be zero. Returning false stops
        // indexing with completo false.
        if (avanzamento && n % passo == 0 && !avanzamento(n))
            return indice;
    }
    indice.completo = true;
    return indice;
}

QString ModelloTabTelematico::Indice::difettiDi(int record) const {
    const size_t at = size_t(record) - 1;
    // A record out of range or without a fault yields an empty string; numbers index motivi from
    // 1.
    const quint32 numero = record >= 1 && at < difetto.size() ? difetto[at] : 0;
    return numero == 0 ? QString() : motivi.at(qsizetype(numero) - 1);
}

ModelloTabTelematico::ModelloTabTelematico(QObject* parent, int righeInCache)
    : QAbstractTableModel(parent), m_cache(righeInCache) {
    // A lone 0 in primaRiga means zero rows before any carica.
    m_indice.primaRiga.push_back(0);
}

bool ModelloTabTelematico::carica(Indice indice) {
    beginResetModel();
    m_cache.clear();
    m_ultimoRecord = 0;
    m_ultimo.clear();
    m_indice = std::move(indice);
    // An Indice with an empty primaRiga still gets the leading 0 that rowCount and recordDi rely
    // on.
    if (m_indice.primaRiga.empty())
        m_indice.primaRiga.push_back(0);
    const bool aperto = m_reader.open(m_indice.path);
    // If the file cannot be reopened, the model shows no rows.
    if (!aperto)
        m_indice.primaRiga.assign(1, 0);
    endResetModel();
    return aperto;
}

int ModelloTabTelematico::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_indice.primaRiga.back());
}

int ModelloTabTelematico::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FileViewer::columns().size());
}

QVariant ModelloTabTelematico::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return FileViewer::columns().value(section);
}

int ModelloTabTelematico::recordDi(int row) const {
    const auto& prime = m_indice.primaRiga;
    // The last record whose first row is not after `row`.
    return int(std::upper_bound(prime.begin(), prime.end(), quint32(row)) - prime.begin());
}

const ModelloTabTelematico::Righe* ModelloTabTelematico::righeDi(int record) const {
    // The record decoded last is answered from m_ultimo without consulting the cache.
    if (record == m_ultimoRecord)
        return &m_ultimo;
    if (const Righe* righe = m_cache.object(record))
        return righe;
    telematico::Record letto;
    // A failed read returns null, and riga then returns an empty row.
    if (!m_reader.read(record, &letto))
        return nullptr;
    m_ultimo = decodifica(letto, record, m_indice.kind, m_indice.difettiDi(record));
    m_ultimoRecord = record;
    ++m_decodificati;
    // The cache gets its own copy costing one unit per row, at least 1. The method returns
    // &m_ultimo because QCache may delete an inserted object straight away.
    m_cache.insert(record, new Righe(m_ultimo), std::max<qsizetype>(m_ultimo.size(), 1));
    return &m_ultimo;
}

ViewerRow ModelloTabTelematico::riga(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    const int record = recordDi(row);
    const Righe* righe = righeDi(record);
    // The row's offset within its record: row 4 of a record whose first row is 3 is its entry 1.
    const qsizetype at = row - qsizetype(m_indice.primaRiga[size_t(record) - 1]);
    if (!righe || at >= righe->size())
        return {};
    return righe->at(at);
}

QVariant ModelloTabTelematico::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Column 1 (the number) is right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Tooltips show the same text as the cell.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const ViewerRow r = riga(index.row());
    switch (index.column()) {
    case 0:
        return r.type;
    case 1:
        return r.number;
    case 2:
        return r.field;
    case 3:
        return r.value;
    case 4:
        return r.record;
    }
    return {};
}

bool ModelloTabTelematico::candidato(int record, const QByteArray& codice, bool codiceCampo) const {
    // A search that is not a field code is never filtered out and may match in any record.
    if (!codiceCampo)
        return true;
    // A field code is in a slot: the raw record says whether decoding it is worth it.
    telematico::Record letto;
    if (!m_reader.read(record, &letto))
        return false;
    const char lettera = letto.letter();
    // Records lettered A, B or Z are never candidates for a field code.
    if (lettera == 'A' || lettera == 'B' || lettera == 'Z')
        return false;
    for (int slot = 1; slot <= telematico::kSlotCount; ++slot)
        if (letto.slotCode(slot).startsWith(codice))
            return true;
    return false;
}

int ModelloTabTelematico::cercaNelRecord(int record, const QString& codice, int daRiga) const {
    const Righe* righe = righeDi(record);
    if (!righe)
        return -1;
    const int prima = int(m_indice.primaRiga[size_t(record) - 1]);
    // Starts at daRiga's offset within the record, or at the record's first row when daRiga lies
    // before it. The trimmed field is compared by prefix, ignoring case.
    for (qsizetype i = std::max<qsizetype>(0, daRiga - prima); i < righe->size(); ++i)
        if (righe->at(i).field.trimmed().startsWith(codice, Qt::CaseInsensitive))
            return prima + int(i);
    return -1;
}

int ModelloTabTelematico::cerca(const QString& codice, int daRiga) const {
    const QString cercato = codice.trimmed().toUpper();
    const int totali = records();
    // Empty search text or a file with no records finds nothing.
    if (cercato.isEmpty() || totali == 0)
        return -1;
    // An out-of-range start acts as no start: the search begins at record 1, row 0.
    if (daRiga < 0 || daRiga >= rowCount())
        daRiga = -1;
    const bool codiceCampo = eCodiceCampo(cercato);
    const QByteArray grezzo = cercato.toLatin1();
    const int partenza = daRiga < 0 ? 1 : recordDi(daRiga);
    // The rest of the starting record, every other record once, then its first rows.
    const int trovata = cercaNelRecord(partenza, cercato, daRiga + 1);
    if (trovata >= 0)
        return trovata;
    for (int passo = 1; passo <= totali; ++passo) {
        // Circular order: with 5 records starting at 4, passo 1 to 5 visits 5, 1, 2, 3, 4. On the
        // final return to the starting record, a hit counts only at or before daRiga, covering the
        // rows skipped at first.
        const int record = (partenza - 1 + passo) % totali + 1;
        if (!candidato(record, grezzo, codiceCampo))
            continue;
        const int riga = cercaNelRecord(record, cercato, 0);
        if (riga >= 0 && (record != partenza || riga <= daRiga))
            return riga;
    }
    return -1;
}

} // namespace gui
