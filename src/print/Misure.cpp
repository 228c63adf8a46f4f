#include "print/Misure.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace print {

namespace {

// The resolution the layout measures at; the PDF writer uses the same.
constexpr int kDpiMisura = 1200;

QString nomeFamiglia(Famiglia famiglia) {
    return famiglia == Famiglia::Mono ? QStringLiteral("Liberation Mono")
                                      : QStringLiteral("Liberation Sans");
}

// The system's font configuration normally knows the Liberation families; when it does not,
// the files of the Debian package are loaded directly.
void registraFamiglie() {
    const QStringList famiglie = QFontDatabase::families();
    if (famiglie.contains(QStringLiteral("Liberation Sans")) &&
        famiglie.contains(QStringLiteral("Liberation Mono")))
        return;
    const QString cartella = QStringLiteral("/usr/share/fonts/truetype/liberation/");
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                             "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf"})
        QFontDatabase::addApplicationFont(cartella + QString::fromLatin1(file));
}

const QImage& dispositivoMisura() {
    static const QImage immagine = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int puntiMetro = int(kDpiMisura / 0.0254 + 0.5);
        image.setDotsPerMeterX(puntiMetro);
        image.setDotsPerMeterY(puntiMetro);
        return image;
    }();
    return immagine;
}

// The metrics of each font in use, made once: a layout measures thousands of texts.
const QFontMetricsF& metriche(const Carattere& carattere) {
    static QHash<QString, QFontMetricsF> cache;
    const QString chiave = QStringLiteral("%1/%2/%3")
                               .arg(int(carattere.famiglia))
                               .arg(carattere.punti)
                               .arg(carattere.grassetto);
    auto trovata = cache.constFind(chiave);
    if (trovata == cache.cend()) {
        auto& image = const_cast<QImage&>(dispositivoMisura());
        trovata = cache.insert(chiave, QFontMetricsF(Misure::font(carattere, kDpiMisura), &image));
    }
    return trovata.value();
}

} // namespace

Misure::Misure() {
    registraFamiglie();
}

Misure& Misure::istanza() {
    static Misure misure;
    return misure;
}

QFont Misure::font(const Carattere& carattere, int dpi) {
    QFont f(nomeFamiglia(carattere.famiglia));
    f.setStyleHint(carattere.famiglia == Famiglia::Mono ? QFont::Monospace : QFont::SansSerif);
    // Under a millimetre transform a font of s points is drawn s * dpi / 25.4 times too big.
    f.setPointSizeF(carattere.punti * 25.4 / dpi);
    f.setBold(carattere.grassetto);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double Misure::larghezza(const QString& testo, const Carattere& carattere) const {
    return metriche(carattere).horizontalAdvance(testo);
}

double Misure::ascesa(const Carattere& carattere) const {
    return metriche(carattere).ascent();
}

double Misure::interlinea(const Carattere& carattere) const {
    return metriche(carattere).lineSpacing();
}

QStringList Misure::aCapo(const QString& testo, double larghezzaMm,
                          const Carattere& carattere) const {
    const QFontMetricsF& m = metriche(carattere);
    QStringList righe;
    for (const QString& paragrafo : testo.split(QLatin1Char('\n'))) {
        QString riga;
        for (QString parola : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString prova = riga.isEmpty() ? parola : riga + QLatin1Char(' ') + parola;
            if (m.horizontalAdvance(prova) <= larghezzaMm) {
                riga = prova;
                continue;
            }
            if (!riga.isEmpty())
                righe << riga;
            // A word wider than the line is cut where it stops fitting.
            while (m.horizontalAdvance(parola) > larghezzaMm && parola.size() > 1) {
                qsizetype n = parola.size() - 1;
                while (n > 1 && m.horizontalAdvance(parola.left(n)) > larghezzaMm)
                    --n;
                righe << parola.left(n);
                parola = parola.mid(n);
            }
            riga = parola;
        }
        righe << riga;
    }
    return righe;
}

} // namespace print
