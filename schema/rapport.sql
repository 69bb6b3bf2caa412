-- Timesheet database of vestrane: the sheets, its copies of four master tables (same columns,
-- in the same order as the main database, so that the exchange files load by position) and
-- its dictionary. The copies keep their keys: importing the same file twice adds nothing.

-- Monthly sheets; day d of the month is column d + 2 (days past the month's end hold 0).
CREATE TABLE rapports (
    individu TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(individu) <= 8),
    mois_rapport DATE NOT NULL CHECK(mois_rapport IS NULL OR date(mois_rapport, '+0 days') IS mois_rapport),
    projet TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(projet) <= 8),
    jour1 DOUBLE DEFAULT 0 CHECK(typeof(jour1) IN ('integer', 'real', 'null')),
    jour2 DOUBLE DEFAULT 0 CHECK(typeof(jour2) IN ('integer', 'real', 'null')),
    jour3 DOUBLE DEFAULT 0 CHECK(typeof(jour3) IN ('integer', 'real', 'null')),
    jour4 DOUBLE DEFAULT 0 CHECK(typeof(jour4) IN ('integer', 'real', 'null')),
    jour5 DOUBLE DEFAULT 0 CHECK(typeof(jour5) IN ('integer', 'real', 'null')),
    jour6 DOUBLE DEFAULT 0 CHECK(typeof(jour6) IN ('integer', 'real', 'null')),
    jour7 DOUBLE DEFAULT 0 CHECK(typeof(jour7) IN ('integer', 'real', 'null')),
    jour8 DOUBLE DEFAULT 0 CHECK(typeof(jour8) IN ('integer', 'real', 'null')),
    jour9 DOUBLE DEFAULT 0 CHECK(typeof(jour9) IN ('integer', 'real', 'null')),
    jour10 DOUBLE DEFAULT 0 CHECK(typeof(jour10) IN ('integer', 'real', 'null')),
    jour11 DOUBLE DEFAULT 0 CHECK(typeof(jour11) IN ('integer', 'real', 'null')),
    jour12 DOUBLE DEFAULT 0 CHECK(typeof(jour12) IN ('integer', 'real', 'null')),
    jour13 DOUBLE DEFAULT 0 CHECK(typeof(jour13) IN ('integer', 'real', 'null')),
    jour14 DOUBLE DEFAULT 0 CHECK(typeof(jour14) IN ('integer', 'real', 'null')),
    jour15 DOUBLE DEFAULT 0 CHECK(typeof(jour15) IN ('integer', 'real', 'null')),
    jour16 DOUBLE DEFAULT 0 CHECK(typeof(jour16) IN ('integer', 'real', 'null')),
    jour17 DOUBLE DEFAULT 0 CHECK(typeof(jour17) IN ('integer', 'real', 'null')),
    jour18 DOUBLE DEFAULT 0 CHECK(typeof(jour18) IN ('integer', 'real', 'null')),
    jour19 DOUBLE DEFAULT 0 CHECK(typeof(jour19) IN ('integer', 'real', 'null')),
    jour20 DOUBLE DEFAULT 0 CHECK(typeof(jour20) IN ('integer', 'real', 'null')),
    jour21 DOUBLE DEFAULT 0 CHECK(typeof(jour21) IN ('integer', 'real', 'null')),
    jour22 DOUBLE DEFAULT 0 CHECK(typeof(jour22) IN ('integer', 'real', 'null')),
    jour23 DOUBLE DEFAULT 0 CHECK(typeof(jour23) IN ('integer', 'real', 'null')),
    jour24 DOUBLE DEFAULT 0 CHECK(typeof(jour24) IN ('integer', 'real', 'null')),
    jour25 DOUBLE DEFAULT 0 CHECK(typeof(jour25) IN ('integer', 'real', 'null')),
    jour26 DOUBLE DEFAULT 0 CHECK(typeof(jour26) IN ('integer', 'real', 'null')),
    jour27 DOUBLE DEFAULT 0 CHECK(typeof(jour27) IN ('integer', 'real', 'null')),
    jour28 DOUBLE DEFAULT 0 CHECK(typeof(jour28) IN ('integer', 'real', 'null')),
    jour29 DOUBLE DEFAULT 0 CHECK(typeof(jour29) IN ('integer', 'real', 'null')),
    jour30 DOUBLE DEFAULT 0 CHECK(typeof(jour30) IN ('integer', 'real', 'null')),
    jour31 DOUBLE DEFAULT 0 CHECK(typeof(jour31) IN ('integer', 'real', 'null')),
    PRIMARY KEY (individu, mois_rapport, projet)
);

-- Weekly sheets; semaine is the Monday; Monday to Sunday are columns 4 to 10.
CREATE TABLE hebdos (
    individu TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(individu) <= 8),
    projet TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(projet) <= 8),
    semaine DATE NOT NULL CHECK(semaine IS NULL OR date(semaine, '+0 days') IS semaine),
    tache TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(tache) <= 8),
    lundi DOUBLE DEFAULT 0 CHECK(typeof(lundi) IN ('integer', 'real', 'null')),
    mardi DOUBLE DEFAULT 0 CHECK(typeof(mardi) IN ('integer', 'real', 'null')),
    mercredi DOUBLE DEFAULT 0 CHECK(typeof(mercredi) IN ('integer', 'real', 'null')),
    jeudi DOUBLE DEFAULT 0 CHECK(typeof(jeudi) IN ('integer', 'real', 'null')),
    vendredi DOUBLE DEFAULT 0 CHECK(typeof(vendredi) IN ('integer', 'real', 'null')),
    samedi DOUBLE DEFAULT 0 CHECK(typeof(samedi) IN ('integer', 'real', 'null')),
    dimanche DOUBLE DEFAULT 0 CHECK(typeof(dimanche) IN ('integer', 'real', 'null')),
    PRIMARY KEY (individu, semaine, projet, tache)
);

-- Comments of a weekly sheet; jour 0 = Monday ... 6 = Sunday.
CREATE TABLE comments (
    individu TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(individu) <= 8),
    semaine DATE NOT NULL CHECK(semaine IS NULL OR date(semaine, '+0 days') IS semaine),
    projet TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(projet) <= 8),
    jour SMALLINT NOT NULL CHECK(jour IS NULL OR (typeof(jour) = 'integer' AND jour BETWEEN -32768 AND 32767)),
    commentaire TEXT(50) COLLATE NOCASE CHECK(length(commentaire) <= 50),
    PRIMARY KEY (individu, semaine, projet, jour)
);

-- The copies: each is the main database's definition of the table (schema/main.sql), put in
-- here when the database is created, so the two never drift apart.
{main.individus};
{main.projets};
{main.taches};
{main.associer};
{main.dico};

CREATE INDEX idx_rapports_projet ON rapports (projet);
CREATE INDEX idx_hebdos_projet ON hebdos (projet);
CREATE INDEX idx_hebdos_tache ON hebdos (tache);
CREATE INDEX idx_comments_projet ON comments (projet);
-- The copies keep their keys; associer, keyless in the main database, is keyed here on the pair
-- so that importing the same exchange file twice adds nothing.
CREATE UNIQUE INDEX idx_associer_individu_projet ON associer (individu, projet);
CREATE INDEX idx_associer_projet ON associer (projet);
CREATE INDEX idx_dico_table_colonne ON dico ("table", colonne);
