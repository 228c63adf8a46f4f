// The 770 frontispiece (quadro BA) from the agent register, the intermediary of the global
// setup and the previous year's return.
#include "base/Dates.h"
#include "base/ItalianFormat.h"
#include "db/Connection.h"
#include "q770/astImportazioni.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace q770 {

namespace {

struct Colonna {
    const char* colonna;
    const char* campo;
    const char* maschera; // "" when the value goes as it is
};

// Every agent.
const Colonna kAnagrafica[] = {
    {"picf", "BA001002", ""}, {"atti", "BA001023", ""}, {"ntel", "BA001025", ""},
    {"emai", "BA001024", ""}, {"cofr", "BA001036", ""}, {"cclr", "BA001037", "00"},
    {"dapr", "BA001038", ""}, {"colr", "BA001041", ""}, {"nolr", "BA001042", ""},
    {"selr", "BA001043", ""}, {"dnlr", "BA001044", ""}, {"cnlr", "BA001045", ""},
    {"pnlr", "BA001046", ""}, {"s51", "BA001047", ""},  {"s52", "BA001048", ""},
    {"s53", "BA001049", ""},  {"s54", "BA001051", ""},  {"s55", "BA001050", ""},
    {"s56", "BA001053", ""}};

// An agent that is a natural person (fiscal code of 16 characters).
const Colonna kPersonaFisica[] = {{"ragn", "BA001013", ""}, {"reno", "BA001014", ""},
                                  {"cona", "BA001016", ""}, {"prna", "BA001017", ""},
                                  {"dnas", "BA001018", ""}, {"sess", "BA001019", ""}};

// Any other agent.
const Colonna kAltriSoggetti[] = {{"rags", "BA001013", ""},
                                  {"stat", "BA001029", ""},
                                  {"cong", "BA001030", "00"},
                                  {"situ", "BA001031", ""}};

// A register value as the frontispiece writes it: dates "dd/mm/yyyy", null as empty.
QString testoRegistro(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return base::formatDate(value.toDate());
    const QString text = db::nzText(value).trimmed();
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    if (iso.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (date.isValid())
            return base::formatDate(date);
    }
    return text;
}

// The frontispiece fields carried from the previous year's return.
QStringList campiStorici() {
    QStringList campi;
    auto add = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            campi << QStringLiteral("BA001%1").arg(n, 3, 10, QLatin1Char('0'));
    };
    add(95, 109);
    add(111, 111);
    add(116, 116);
    add(201, 206);
    return campi;
}

// The commitment to transmit of the intermediary: the office that runs this program
// prepares the return it sends ("2"; "1" would be a return prepared by the agent).
const QString kImpegnoPredispostaDaChiInvia = QStringLiteral("2");

} // namespace

QSet<QString> astImportazioni::scriviIncaricato(int erogante, const QString& tipo,
                                                const DatiConsulente& consulente) {
    // The intermediary's block of the frontispiece; the two boxes before it (108, 109) are the
    // user's to tick. Without the intermediary's fiscal code there is no commitment at all.
    QSet<QString> scritti;
    if (consulente.codiceFiscale.isEmpty())
        return scritti;
    const std::pair<const char*, QString> campi[] = {{"BA001110", consulente.codiceFiscale},
                                                     {"BA001111", consulente.numeroIscrizione},
                                                     {"BA001112", kImpegnoPredispostaDaChiInvia},
                                                     {"BA001113", consulente.dataImpegno},
                                                     {"BA001114", QStringLiteral("/")}};
    for (const auto& [campo, valore] : campi) {
        if (valore.isEmpty())
            continue;
        scriviFrontespizio(erogante, tipo, QString::fromLatin1(campo), valore);
        scritti.insert(QString::fromLatin1(campo));
    }
    return scritti;
}

bool astImportazioni::ImportaBase(int erogante, const QString& tipo) {
    m_cfsi.reset(); // the frontispiece's CFSI is written again
    return esegui(QStringLiteral("ImportaBase"), QStringLiteral("astImportazioni"), [&] {
        QSqlQuery registro = m_working.query(
            QStringLiteral("SELECT * FROM G_AnaErog WHERE CodErogante = ?"), {erogante});
        const bool trovato = registro.next();
        const QSqlRecord record = registro.record();

        // The earlier import goes; what the user typed stays.
        store::DeleteSelection770 vecchi;
        vecchi.quadro = QStringLiteral("BA");
        vecchi.tipo = tipo;
        vecchi.noBis = true;
        vecchi.importa = true;
        m_dati.Delete(erogante, vecchi);
        controllaStore();

        const DatiConsulente consulente = CarDatiConsulente();
        QSet<QString> incaricato; // this year's setup wins over last year's return
        if (trovato) {
            auto scriviColonne = [&](const auto& colonne) {
                for (const Colonna& c : colonne) {
                    QString valore = testoRegistro(
                        registro.value(record.indexOf(QString::fromLatin1(c.colonna))));
                    if (*c.maschera)
                        valore = base::formatMask(valore, QString::fromLatin1(c.maschera));
                    scriviFrontespizio(erogante, tipo, QString::fromLatin1(c.campo), valore);
                }
            };
            scriviColonne(kAnagrafica);
            scriviFrontespizio(erogante, tipo, QStringLiteral("BA001076"), QStringLiteral("/"));
            incaricato = scriviIncaricato(erogante, tipo, consulente);
            const QString picf =
                testoRegistro(registro.value(record.indexOf(QStringLiteral("picf"))));
            if (picf.size() == 16)
                scriviColonne(kPersonaFisica);
            else
                scriviColonne(kAltriSoggetti);
        }

        store::StoricoSelection storico;
        storico.tipo = tipo;
        storico.noBis = true;
        m_dati.InitStorico(store::annoMesePrecedente(), QStringLiteral("BA"), erogante, m_working,
                           storico);
        controllaStore();
        const QList<store::FieldRow> precedenti = m_dati.Recordset();
        for (const QString& campo : campiStorici()) {
            if (incaricato.contains(campo))
                continue;
            for (const store::FieldRow& row : precedenti) {
                if (row.campo == campo) {
                    scriviFrontespizio(erogante, tipo, campo, row.valore);
                    break;
                }
            }
        }
    });
}

} // namespace q770
