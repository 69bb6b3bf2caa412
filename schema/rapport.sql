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

CREATE TABLE individus (
    individu TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(individu) <= 8),
    societe TEXT(8) COLLATE NOCASE CHECK(length(societe) <= 8),
    titre TEXT(4) COLLATE NOCASE CHECK(length(titre) <= 4),
    type_individu TEXT(2) COLLATE NOCASE CHECK(length(type_individu) <= 2),
    nom TEXT(30) COLLATE NOCASE CHECK(length(nom) <= 30),
    prenom TEXT(30) COLLATE NOCASE CHECK(length(prenom) <= 30),
    tarif_usuel CURRENCY CHECK(typeof(tarif_usuel) IN ('integer', 'real', 'null')),
    tarif_Euro CURRENCY CHECK(typeof(tarif_Euro) IN ('integer', 'real', 'null')),
    taux_presence DOUBLE CHECK(typeof(taux_presence) IN ('integer', 'real', 'null')),
    statut TEXT(2) COLLATE NOCASE CHECK(length(statut) <= 2),
    sortie DATE CHECK(sortie IS NULL OR date(sortie, '+0 days') IS sortie),
    PRIMARY KEY (individu)
);

CREATE TABLE projets (
    projet TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(projet) <= 8),
    donneur TEXT(8) COLLATE NOCASE CHECK(length(donneur) <= 8),
    type_de_projet TEXT(2) COLLATE NOCASE CHECK(length(type_de_projet) <= 2),
    intitule TEXT(30) COLLATE NOCASE CHECK(length(intitule) <= 30),
    descriptif_1 TEXT(50) COLLATE NOCASE CHECK(length(descriptif_1) <= 50),
    descriptif_2 TEXT(50) COLLATE NOCASE CHECK(length(descriptif_2) <= 50),
    responsable TEXT(30) COLLATE NOCASE CHECK(length(responsable) <= 30),
    individu TEXT(8) COLLATE NOCASE CHECK(length(individu) <= 8),
    lettre_type TEXT(12) COLLATE NOCASE CHECK(length(lettre_type) <= 12),
    date_creation DATE CHECK(date_creation IS NULL OR date(date_creation, '+0 days') IS date_creation),
    produit TEXT(4) COLLATE NOCASE CHECK(length(produit) <= 4),
    famille_prod TEXT(4) COLLATE NOCASE CHECK(length(famille_prod) <= 4),
    date_debut DATE CHECK(date_debut IS NULL OR date(date_debut, '+0 days') IS date_debut),
    date_fin DATE CHECK(date_fin IS NULL OR date(date_fin, '+0 days') IS date_fin),
    temps_prevu DOUBLE CHECK(typeof(temps_prevu) IN ('integer', 'real', 'null')),
    budget CURRENCY CHECK(typeof(budget) IN ('integer', 'real', 'null')),
    budget_Euro CURRENCY CHECK(typeof(budget_Euro) IN ('integer', 'real', 'null')),
    cpt_debours TEXT(8) COLLATE NOCASE CHECK(length(cpt_debours) <= 8),
    analytique TEXT(6) COLLATE NOCASE CHECK(length(analytique) <= 6),
    cloture DATE CHECK(cloture IS NULL OR date(cloture, '+0 days') IS cloture),
    statut TEXT(255) COLLATE NOCASE CHECK(length(statut) <= 255),
    derniere_piece TEXT(8) COLLATE NOCASE CHECK(length(derniere_piece) <= 8),
    PRIMARY KEY (projet)
);

CREATE TABLE taches (
    tache TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(tache) <= 8),
    libelle TEXT(30) COLLATE NOCASE CHECK(length(libelle) <= 30),
    PRIMARY KEY (tache)
);

CREATE TABLE associer (
    individu TEXT(8) COLLATE NOCASE CHECK(length(individu) <= 8),
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8)
);

CREATE TABLE dico (
    "table" TEXT(16) COLLATE NOCASE CHECK(length("table") <= 16),
    colonne TEXT(16) COLLATE NOCASE CHECK(length(colonne) <= 16),
    libelle TEXT(30) COLLATE NOCASE CHECK(length(libelle) <= 30)
);

CREATE INDEX idx_rapports_projet ON rapports (projet);
CREATE INDEX idx_hebdos_projet ON hebdos (projet);
CREATE INDEX idx_hebdos_tache ON hebdos (tache);
CREATE INDEX idx_comments_projet ON comments (projet);
CREATE UNIQUE INDEX idx_associer_individu_projet ON associer (individu, projet);
CREATE INDEX idx_associer_projet ON associer (projet);
CREATE INDEX idx_dico_table_colonne ON dico ("table", colonne);
