"""Short Italian labels of the form points, by field code: one table for the print definitions
(data/reports/genera_definizioni.py) and the editors' sheet layouts (data/layouts/genera_layout.py).

A key is a field code ("DB001021") or a pattern where "?" stands for any one character
("DB6??001", the same point of every dependent family member). Points without a label of
their own are left unlabelled on the prints; the editors show the kind of value their format
asks for instead (see `descrizione_formato`).
"""

ETICHETTE = {
    # Quadro LD, dati fiscali.
    'DB001001': 'Redditi lav. dip. tempo indet.',
    'DB001002': 'Redditi lav. dip. tempo det.',
    'DB001003': 'Redditi di pensione',
    'DB001004': 'Assegni periodici',
    'DB001005': 'Altri redditi assimilati',
    'DB001006': 'Giorni lavoro dipendente',
    'DB001007': 'Giorni pensione',
    'DB001008': 'Data inizio rapporto',
    'DB001009': 'Data cessazione',
    'DB001010': 'In forza al 31/12',
    'DB001021': 'Ritenute Irpef',
    'DB001022': 'Addizionale regionale',
    'DB001026': 'Add. comunale acconto 2016',
    'DB001027': 'Add. comunale saldo 2016',
    'DB001029': 'Add. comunale acconto 2017',
    'DB001341': 'Codice onere detraibile',
    'DB001342': 'Importo onere detraibile',
    'DB001343': 'Codice onere detraibile',
    'DB001344': 'Importo onere detraibile',
    'DB001345': 'Codice onere detraibile',
    'DB001346': 'Importo onere detraibile',
    'DB001347': 'Codice onere detraibile',
    'DB001348': 'Importo onere detraibile',
    'DB001349': 'Codice onere detraibile',
    'DB001350': 'Importo onere detraibile',
    'DB001351': 'Codice onere detraibile',
    'DB001352': 'Importo onere detraibile',
    'DB001391': 'Codice bonus',
    'DB001392': 'Bonus erogato',
    'DB001393': 'Bonus non erogato',
    'DB001432': 'Codice onere deducibile',
    'DB001433': 'Importo onere deducibile',
    'DB001434': 'Codice onere deducibile',
    'DB001435': 'Importo onere deducibile',
    'DB001436': 'Codice onere deducibile',
    'DB001437': 'Importo onere deducibile',
    # Dependent family members, one row of points each (DB601 to DB610).
    'DB6??001': 'Relazione',
    'DB6??004': 'Codice fiscale',
    'DB6??005': 'Mesi a carico',
    'DB6??006': 'Minore di 3 anni',
    'DB6??A07': 'Percentuale',
    'DB6??008': 'Detrazione 100%',
    # Annotations: the codes of the annotations printed on the certification.
    **{'DN001%03d' % n: 'Codice annotazione' for n in range(1, 48)},
    # Frontispiece of the CU.
    'BA001001': 'Codice fiscale',
    'BA001002': 'Codice fiscale sostituto',
    'BA001012': 'Denominazione',
    'BA001013': 'Cognome',
    'BA001014': 'Nome',
    'BA001015': 'Indirizzo e-mail',
    'BA001016': 'Telefono',
    # Register sheet: the agent, the payee, the payee's representative.
    'DA001001': 'Codice fiscale',
    'DA001002': 'Cognome o denominazione',
    'DA001003': 'Nome',
    'DA001004': 'Comune',
    'DA001005': 'Provincia',
    'DA001006': 'CAP',
    'DA001007': 'Indirizzo',
    'DA001008': 'Telefono',
    'DA001009': 'E-mail',
    'DA001010': 'Codice attività',
    'DA002001': 'Codice fiscale',
    'DA002002': 'Cognome',
    'DA002003': 'Nome',
    'DA002004': 'Sesso',
    'DA002005': 'Data di nascita',
    'DA002006': 'Comune di nascita',
    'DA002007': 'Provincia di nascita',
    'DA002008': 'Categorie particolari',
    'DA002009': 'Eventi eccezionali',
    'DA002020': 'Comune domicilio fiscale',
    'DA002021': 'Provincia',
    'DA002022': 'Codice comune',
    'DA002023': 'Comune domicilio fiscale 2017',
    'DA002024': 'Provincia',
    'DA002025': 'Codice comune',
    'DA002040': 'Codice identificazione fiscale estero',
    'DA002041': 'Località di residenza estera',
    'DA002042': 'Via e numero civico',
    'DA002044': 'Codice Stato estero',
    'DA003001': 'Codice fiscale rappresentante',
    # Quadro LA: self-employment income, commissions and other income.
    'AU001001': 'Causale',
    'AU001002': 'Anno',
    'AU001003': 'Anticipazione',
    'AU001004': 'Ammontare lordo corrisposto',
    'AU001005': 'Somme non soggette (regime convenzionale)',
    'AU001006': 'Codice somme non soggette',
    'AU001007': 'Altre somme non soggette',
    'AU001008': 'Imponibile',
    'AU001009': 'Ritenute a titolo d\'acconto',
    'AU001010': 'Ritenute a titolo d\'imposta',
    'AU001011': 'Ritenute sospese',
    # Quadri ST and SV: the columns of every row (rows 2 to 25); the period is typed as month
    # and year. The first row of a sheet holds the agent's fiscal code.
    'ST001001': 'Codice fiscale sostituto',
    'SV001001': 'Codice fiscale sostituto',
    **{q + '???' + colonna: testo for q in ('ST', 'SV') for colonna, testo in (
        ('001A', 'Periodo mese'), ('001B', 'Periodo anno'), ('002', 'Ritenute operate'),
        ('003', 'Importo utilizzato a scomputo'), ('004', 'Ritenute restituite'),
        ('005', 'Eccedenza di versamento'), ('006', 'Crediti utilizzati'),
        ('007', 'Importo versato'), ('008', 'Interessi'), ('009', 'Ravvedimento'),
        ('010', 'Note'), ('011', 'Codice tributo'), ('012', 'Tesoreria'),
        ('013', 'Codice regione'), ('014', 'Data di versamento'))},
}

# Labels of the points whose codes mean something else on another sheet, by format-table key:
# the frontispiece of the 770 ("BAO") shares its codes with the CU's ("BAC").
ETICHETTE_FORMATO = {
    'BAO': {
        'BA001002': 'Codice fiscale',
        'BA001010': 'Annullamento',
        'BA001011': 'Sostituzione',
        'BA001013': 'Cognome o denominazione',
        'BA001014': 'Nome',
        'BA001016': 'Comune di nascita',
        'BA001017': 'Provincia di nascita',
        'BA001018': 'Data di nascita',
        'BA001019': 'Sesso',
        'BA001023': 'Codice attività',
        'BA001024': 'Indirizzo e-mail',
        'BA001025': 'Telefono',
        'BA001029': 'Stato',
        'BA001030': 'Natura giuridica',
        'BA001031': 'Situazione',
        'BA001036': 'Codice fiscale rappresentante',
        'BA001037': 'Codice carica',
        'BA001038': 'Data carica',
        'BA001041': 'Cognome',
        'BA001042': 'Nome',
        'BA001043': 'Sesso',
        'BA001044': 'Data di nascita',
        'BA001045': 'Comune di nascita',
        'BA001046': 'Provincia di nascita',
        'BA001110': 'Codice fiscale intermediario',
        'BA001111': 'Numero iscrizione albo CAF',
        'BA001112': 'Impegno a presentare',
        'BA001113': 'Data dell\'impegno',
        'BA001114': 'Firma dell\'intermediario',
        'BA001200': 'Codice fiscale del sostituto (CFSI)',
    },
}

# What a point holds, by input format, for the points without a label of their own.
DESCRIZIONE_FORMATO = {
    'AN': 'Testo', 'TM': 'Testo', 'TX': 'Testo', 'PR': 'Provincia', 'PN': 'Provincia o Stato',
    'NP': 'Importo', 'NU': 'Numero', 'ND': 'Numero', 'PC': 'Percentuale', 'QU': 'Quota',
    'CB': 'Casella', 'CB10': 'Casella', 'CB12': 'Casella', 'DT': 'Data', 'DN': 'Giorno e mese',
    'D4': 'Giorno e mese', 'CF': 'Codice fiscale', 'PI': 'Partita IVA', 'CN': 'Codice',
    'DA': 'Anno', 'TN': 'Numero',
}


def _corrisponde(modello, campo):
    return len(modello) == len(campo) and all(m in ('?', c) for m, c in zip(modello, campo))


def etichetta(campo, formato=None):
    """The point's own label, or None: on a sheet with labels of its own (`formato`, the
    format-table key) only those; else the exact code, then the patterns."""
    if formato in ETICHETTE_FORMATO:
        return ETICHETTE_FORMATO[formato].get(campo)
    if campo in ETICHETTE:
        return ETICHETTE[campo]
    for modello, testo in ETICHETTE.items():
        if '?' in modello and _corrisponde(modello, campo):
            return testo
    return None


def descrizione_formato(formato):
    """'Numero' for N1 to N12, else the kind of value of the input format ('Importo')."""
    if formato.startswith('N') and formato[1:].isdigit():
        return 'Numero'
    return DESCRIZIONE_FORMATO.get(formato, 'Testo')


def etichette_sezione(sezione, primo, ultimo, cifre=3):
    """The labels of the points primo..ultimo of a print grid whose codes are `sezione`
    followed by the point number written with `cifre` digits, by point number."""
    risultato = {}
    for punto in range(primo, ultimo + 1):
        testo = etichetta(sezione + '%0*d' % (cifre, punto))
        if testo:
            risultato[punto] = testo
    return risultato
