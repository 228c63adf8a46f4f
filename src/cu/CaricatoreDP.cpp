#include "cu/CaricatoreDP.h"

#include "base/ErrorReport.h"
#include "cu/RigaDati.h"
#include "cu/clsCampiDP.h"
#include "db/Connection.h"

#include <QSqlQuery>

namespace cu {

namespace {

constexpr int kSubscriptOutOfRange = 9;

} // namespace

CaricatoreDP::CaricatoreDP(db::Connection& working, base::Ui& ui, int erogante)
    : m_working(working), m_ui(ui), m_erogante(erogante) {}

bool CaricatoreDP::CaricaDPGenPLUS(int dipendente, int fonte, ValoriDP& valori) {
    try {
        carica(dipendente, fonte, valori);
        return true;
    } catch (const base::AppError& error) {
        base::reportError(m_ui, error, QStringLiteral("CaricaDPGenPLUS"), base::ModuleKind::Modulo,
                          QStringLiteral("UtilDatabase"));
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, QStringLiteral("CaricaDPGenPLUS"), base::ModuleKind::Modulo,
                          QStringLiteral("UtilDatabase"));
    }
    return false;
}

void CaricatoreDP::carica(int dipendente, int fonte, ValoriDP& valori) {
    if (!m_tipi) {
        clsCampiDP campi(m_working, m_erogante);
        campi.Init({QStringLiteral("IDDP > 2000"), {}});
        QHash<int, QString> tipi;
        for (const RigaDati& row : campi.CampiErogante())
            tipi.insert(int(row.intero(QStringLiteral("IDDP"))), row.testo(QStringLiteral("Tipo")));
        m_tipi = std::move(tipi);
    }
    valori.prepara(*m_tipi);
    switch (FonteDP(fonte)) {
    case FonteDP::Periodo:
        leggi(QStringLiteral("z_NumDP_Per"), dipendente, true, valori);
        leggi(QStringLiteral("z_TestiDP_Per"), dipendente, false, valori);
        break;
    case FonteDP::Elaborati:
        leggi(QStringLiteral("z_NumDP_Ela"), dipendente, true, valori);
        leggi(QStringLiteral("z_TestiDP_Ela"), dipendente, false, valori);
        break;
    case FonteDP::Variazioni:
        // One table of both kinds: each value goes where its slot's type takes it.
        leggi(QStringLiteral("z_VarDP"), dipendente, true, valori);
        leggi(QStringLiteral("z_VarDP"), dipendente, false, valori);
        break;
    }
}

void CaricatoreDP::leggi(const QString& table, int dipendente, bool numeri, ValoriDP& valori) {
    QString sql = QStringLiteral("SELECT CodDP, ValoreDP FROM ") + table +
                  QStringLiteral(" WHERE CodErogante = ?");
    QVariantList values{m_erogante};
    if (dipendente != 0) {
        sql += QStringLiteral(" AND CodDipendente = ?");
        values << dipendente;
    }
    const db::Connection::CachedQuery read = m_working.queryCached(sql, values);
    QSqlQuery& q = *read;
    while (q.next()) {
        const int code = q.value(0).toInt();
        if (!ValoriDP::valido(code))
            throw base::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        const QVariant value = q.value(1);
        if (value.isNull() || value.toString().trimmed().isEmpty())
            continue;
        const bool numeric = valori.tipo(code) == ValoriDP::Tipo::Numero;
        if (numeri && numeric)
            valori.impostaNumero(code, importoDi(value));
        else if (!numeri && !numeric)
            valori.impostaTesto(code, value.toString());
    }
}

} // namespace cu
