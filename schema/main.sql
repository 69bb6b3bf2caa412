-- Main database of Quillon 2000 (shared by kalvero and sedrilo, read by vestrane).
-- Conventions (docs/schema.md): names and column order are those the programs and the
-- exchange files rely on; TEXT(n) carries its width as a CHECK, CURRENCY holds money
-- rounded to 4 decimals, DATE holds ISO 'YYYY-MM-DD' text, BOOLEAN holds -1/0.

-- The firm's own companies.
CREATE TABLE societes (
    societe TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(societe) <= 8),
    raison_soc TEXT(30) COLLATE NOCASE CHECK(length(raison_soc) <= 30),
    forme TEXT(6) COLLATE NOCASE CHECK(length(forme) <= 6),
    adresse_1_soc TEXT(30) COLLATE NOCASE CHECK(length(adresse_1_soc) <= 30),
    adresse_2_soc TEXT(30) COLLATE NOCASE CHECK(length(adresse_2_soc) <= 30),
    code_postal_soc TEXT(6) COLLATE NOCASE CHECK(length(code_postal_soc) <= 6),
    ville_soc TEXT(30) COLLATE NOCASE CHECK(length(ville_soc) <= 30),
    telephone_soc TEXT(12) COLLATE NOCASE CHECK(length(telephone_soc) <= 12),
    fax_soc TEXT(12) COLLATE NOCASE CHECK(length(fax_soc) <= 12),
    capital CURRENCY CHECK(typeof(capital) IN ('integer', 'real', 'null')),
    capital_Euro CURRENCY CHECK(typeof(capital_Euro) IN ('integer', 'real', 'null')),
    rcs_soc TEXT(30) COLLATE NOCASE CHECK(length(rcs_soc) <= 30),
    siret_soc TEXT(14) COLLATE NOCASE CHECK(length(siret_soc) <= 14),
    ape_soc TEXT(4) COLLATE NOCASE CHECK(length(ape_soc) <= 4),
    lettre_chrono TEXT(1) COLLATE NOCASE CHECK(length(lettre_chrono) <= 1),
    clause TEXT(80) COLLATE NOCASE CHECK(length(clause) <= 80),
    PRIMARY KEY (societe)
);

-- Clients of a company.
-- clause_paiement is copied into factures.ligne5, hence its 80 characters.
CREATE TABLE donneurs (
    donneur TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(donneur) <= 8),
    societe TEXT(8) COLLATE NOCASE CHECK(length(societe) <= 8),
    raison_sociale TEXT(30) COLLATE NOCASE CHECK(length(raison_sociale) <= 30),
    forme TEXT(6) COLLATE NOCASE CHECK(length(forme) <= 6),
    statut TEXT(2) COLLATE NOCASE CHECK(length(statut) <= 2),
    siret TEXT(14) COLLATE NOCASE CHECK(length(siret) <= 14),
    ape TEXT(4) COLLATE NOCASE CHECK(length(ape) <= 4),
    adresse_1 TEXT(30) COLLATE NOCASE CHECK(length(adresse_1) <= 30),
    adresse_2 TEXT(30) COLLATE NOCASE CHECK(length(adresse_2) <= 30),
    code_postal TEXT(6) COLLATE NOCASE CHECK(length(code_postal) <= 6),
    ville TEXT(30) COLLATE NOCASE CHECK(length(ville) <= 30),
    telephone TEXT(12) COLLATE NOCASE CHECK(length(telephone) <= 12),
    fax TEXT(12) COLLATE NOCASE CHECK(length(fax) <= 12),
    cpt_client TEXT(8) COLLATE NOCASE CHECK(length(cpt_client) <= 8),
    mode_paiement TEXT(255) COLLATE NOCASE CHECK(length(mode_paiement) <= 255),
    jours_paiement INTEGER CHECK(typeof(jours_paiement) IN ('integer', 'null')),
    clause_paiement TEXT(80) COLLATE NOCASE CHECK(length(clause_paiement) <= 80),
    type_donneur TEXT(6) COLLATE NOCASE CHECK(length(type_donneur) <= 6),
    code_regroup TEXT(6) COLLATE NOCASE CHECK(length(code_regroup) <= 6),
    PRIMARY KEY (donneur)
);

-- Staff and subcontractors; sortie 9999-12-31 means no leaving date.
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

-- People at clients.
CREATE TABLE contacts (
    contact TEXT(10) COLLATE NOCASE NOT NULL CHECK(length(contact) <= 10),
    titre TEXT(4) COLLATE NOCASE CHECK(length(titre) <= 4),
    type_contact TEXT(6) COLLATE NOCASE CHECK(length(type_contact) <= 6),
    nom_contact TEXT(30) COLLATE NOCASE CHECK(length(nom_contact) <= 30),
    prenom_contact TEXT(30) COLLATE NOCASE CHECK(length(prenom_contact) <= 30),
    tel_contact TEXT(12) COLLATE NOCASE CHECK(length(tel_contact) <= 12),
    fax_contact TEXT(12) COLLATE NOCASE CHECK(length(fax_contact) <= 12),
    fonction_contact TEXT(20) COLLATE NOCASE CHECK(length(fonction_contact) <= 20),
    raison_sociale TEXT(30) COLLATE NOCASE CHECK(length(raison_sociale) <= 30),
    adresse1 TEXT(30) COLLATE NOCASE CHECK(length(adresse1) <= 30),
    adresse2 TEXT(30) COLLATE NOCASE CHECK(length(adresse2) <= 30),
    code_postal TEXT(6) COLLATE NOCASE CHECK(length(code_postal) <= 6),
    ville TEXT(20) COLLATE NOCASE CHECK(length(ville) <= 20),
    pays TEXT(20) COLLATE NOCASE CHECK(length(pays) <= 20),
    PRIMARY KEY (contact)
);

-- Which contact works for which client, in which role; no key: the directory windows keep their own rules.
CREATE TABLE repertorier (
    contact TEXT(10) COLLATE NOCASE CHECK(length(contact) <= 10),
    donneur TEXT(8) COLLATE NOCASE CHECK(length(donneur) <= 8),
    type_contact TEXT(6) COLLATE NOCASE CHECK(length(type_contact) <= 6)
);

-- Projects of a client; statut 'Clos' closes one, cloture 2999-12-31 while open.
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

-- Rate of an individual on a project; a Null tarif means the usual rate applies.
CREATE TABLE affecter (
    individu TEXT(8) COLLATE NOCASE CHECK(length(individu) <= 8),
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8),
    tarif CURRENCY CHECK(typeof(tarif) IN ('integer', 'real', 'null')),
    tarif_euro CURRENCY CHECK(typeof(tarif_euro) IN ('integer', 'real', 'null'))
);

-- Projects an individual may book to.
CREATE TABLE associer (
    individu TEXT(8) COLLATE NOCASE CHECK(length(individu) <= 8),
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8)
);

-- Budget lines of a project by task; two lines of one task are both kept.
CREATE TABLE budgets (
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8),
    TACHE TEXT(8) COLLATE NOCASE CHECK(length(TACHE) <= 8),
    budget CURRENCY CHECK(typeof(budget) IN ('integer', 'real', 'null')),
    budget_euro CURRENCY CHECK(typeof(budget_euro) IN ('integer', 'real', 'null')),
    temps_prevu DOUBLE CHECK(typeof(temps_prevu) IN ('integer', 'real', 'null'))
);

-- Billing schedule: one installment per project and due date.
CREATE TABLE echeances (
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8),
    date_echeance DATE CHECK(date_echeance IS NULL OR date(date_echeance, '+0 days') IS date_echeance),
    Montant CURRENCY CHECK(typeof(Montant) IN ('integer', 'real', 'null')),
    Mnt_Euro CURRENCY CHECK(typeof(Mnt_Euro) IN ('integer', 'real', 'null')),
    ligne4 TEXT(80) COLLATE NOCASE CHECK(length(ligne4) <= 80)
);

-- Subscription criteria; periodicite M, T, S or A; terme true = billed in advance.
CREATE TABLE abonnement (
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8),
    periodicite TEXT(1) COLLATE NOCASE CHECK(length(periodicite) <= 1),
    terme BOOLEAN DEFAULT 0 CHECK(typeof(terme) IN ('integer', 'null')),
    montant CURRENCY CHECK(typeof(montant) IN ('integer', 'real', 'null')),
    mnt_Euro CURRENCY CHECK(typeof(mnt_Euro) IN ('integer', 'real', 'null')),
    ligne1 TEXT(80) COLLATE NOCASE CHECK(length(ligne1) <= 80),
    ligne2 TEXT(80) COLLATE NOCASE CHECK(length(ligne2) <= 80),
    ligne3 TEXT(80) COLLATE NOCASE CHECK(length(ligne3) <= 80),
    ligne4 TEXT(80) COLLATE NOCASE CHECK(length(ligne4) <= 80)
);

-- Time and subcontracting lines; lettrage Null or blank = unmatched.
CREATE TABLE travailler (
    individu TEXT(8) COLLATE NOCASE CHECK(length(individu) <= 8),
    date_travail DATE CHECK(date_travail IS NULL OR date(date_travail, '+0 days') IS date_travail),
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8),
    donneur TEXT(8) COLLATE NOCASE CHECK(length(donneur) <= 8),
    TACHE TEXT(8) COLLATE NOCASE CHECK(length(TACHE) <= 8),
    temps_travail CURRENCY CHECK(typeof(temps_travail) IN ('integer', 'real', 'null')),
    tarif_travail CURRENCY CHECK(typeof(tarif_travail) IN ('integer', 'real', 'null')),
    tarif_euro CURRENCY CHECK(typeof(tarif_euro) IN ('integer', 'real', 'null')),
    montant_travail CURRENCY CHECK(typeof(montant_travail) IN ('integer', 'real', 'null')),
    Mnt_Euro CURRENCY CHECK(typeof(Mnt_Euro) IN ('integer', 'real', 'null')),
    lettrage TEXT(1) COLLATE NOCASE CHECK(length(lettrage) <= 1)
);

-- Disbursement lines.
CREATE TABLE debourser (
    individu TEXT(8) COLLATE NOCASE CHECK(length(individu) <= 8),
    date_debours DATE CHECK(date_debours IS NULL OR date(date_debours, '+0 days') IS date_debours),
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8),
    type_de_frais TEXT(4) COLLATE NOCASE CHECK(length(type_de_frais) <= 4),
    montant_debours CURRENCY CHECK(typeof(montant_debours) IN ('integer', 'real', 'null')),
    debours_euro CURRENCY CHECK(typeof(debours_euro) IN ('integer', 'real', 'null')),
    no_document TEXT(10) COLLATE NOCASE CHECK(length(no_document) <= 10),
    sous_traitant BOOLEAN DEFAULT 0 CHECK(typeof(sous_traitant) IN ('integer', 'null')),
    lettrage TEXT(1) COLLATE NOCASE CHECK(length(lettrage) <= 1)
);

-- Other operations and the lines of invoices and credit notes (no_piece + societe).
CREATE TABLE operations (
    no_piece TEXT(8) COLLATE NOCASE CHECK(length(no_piece) <= 8),
    societe TEXT(8) COLLATE NOCASE CHECK(length(societe) <= 8),
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8),
    type_operation TEXT(4) COLLATE NOCASE CHECK(length(type_operation) <= 4),
    date_operation DATE CHECK(date_operation IS NULL OR date(date_operation, '+0 days') IS date_operation),
    temps_operation DOUBLE CHECK(typeof(temps_operation) IN ('integer', 'real', 'null')),
    tarif_operation CURRENCY CHECK(typeof(tarif_operation) IN ('integer', 'real', 'null')),
    tarif_euro CURRENCY CHECK(typeof(tarif_euro) IN ('integer', 'real', 'null')),
    mnt_operation CURRENCY CHECK(typeof(mnt_operation) IN ('integer', 'real', 'null')),
    Mnt_Euro CURRENCY CHECK(typeof(Mnt_Euro) IN ('integer', 'real', 'null')),
    texte_operation TEXT(30) COLLATE NOCASE CHECK(length(texte_operation) <= 30),
    lettrage TEXT(1) COLLATE NOCASE CHECK(length(lettrage) <= 1)
);

-- Invoices and credit notes; interface: exported to accounting (any non-zero value).
CREATE TABLE factures (
    no_piece TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(no_piece) <= 8),
    type_piece TEXT(8) COLLATE NOCASE CHECK(length(type_piece) <= 8),
    societe TEXT(8) COLLATE NOCASE CHECK(length(societe) <= 8),
    donneur TEXT(8) COLLATE NOCASE CHECK(length(donneur) <= 8),
    date_piece DATE CHECK(date_piece IS NULL OR date(date_piece, '+0 days') IS date_piece),
    date_echeance DATE CHECK(date_echeance IS NULL OR date(date_echeance, '+0 days') IS date_echeance),
    raison_sociale TEXT(30) COLLATE NOCASE CHECK(length(raison_sociale) <= 30),
    adresse_1 TEXT(30) COLLATE NOCASE CHECK(length(adresse_1) <= 30),
    adresse_2 TEXT(30) COLLATE NOCASE CHECK(length(adresse_2) <= 30),
    code_postal TEXT(6) COLLATE NOCASE CHECK(length(code_postal) <= 6),
    ville TEXT(30) COLLATE NOCASE CHECK(length(ville) <= 30),
    cpt_client TEXT(8) COLLATE NOCASE CHECK(length(cpt_client) <= 8),
    ligne1 TEXT(80) COLLATE NOCASE CHECK(length(ligne1) <= 80),
    ligne2 TEXT(80) COLLATE NOCASE CHECK(length(ligne2) <= 80),
    ligne3 TEXT(80) COLLATE NOCASE CHECK(length(ligne3) <= 80),
    ligne4 TEXT(80) COLLATE NOCASE CHECK(length(ligne4) <= 80),
    ligne5 TEXT(80) COLLATE NOCASE CHECK(length(ligne5) <= 80),
    soumis BOOLEAN DEFAULT 0 CHECK(typeof(soumis) IN ('integer', 'null')),
    taux_tva DOUBLE CHECK(typeof(taux_tva) IN ('integer', 'real', 'null')),
    HT_honoraires CURRENCY CHECK(typeof(HT_honoraires) IN ('integer', 'real', 'null')),
    HT_debours CURRENCY CHECK(typeof(HT_debours) IN ('integer', 'real', 'null')),
    TVA CURRENCY CHECK(typeof(TVA) IN ('integer', 'real', 'null')),
    TTC CURRENCY CHECK(typeof(TTC) IN ('integer', 'real', 'null')),
    HT_Euro_Hono CURRENCY CHECK(typeof(HT_Euro_Hono) IN ('integer', 'real', 'null')),
    HT_Euro_Debours CURRENCY CHECK(typeof(HT_Euro_Debours) IN ('integer', 'real', 'null')),
    TVA_Euro CURRENCY CHECK(typeof(TVA_Euro) IN ('integer', 'real', 'null')),
    TTC_Euro CURRENCY CHECK(typeof(TTC_Euro) IN ('integer', 'real', 'null')),
    acompte CURRENCY CHECK(typeof(acompte) IN ('integer', 'real', 'null')),
    acompte_Euro CURRENCY CHECK(typeof(acompte_Euro) IN ('integer', 'real', 'null')),
    interface BOOLEAN DEFAULT 0 CHECK(typeof(interface) IN ('integer', 'null')),
    derniere BOOLEAN DEFAULT 0 CHECK(typeof(derniere) IN ('integer', 'null')),
    PRIMARY KEY (no_piece)
);

-- Operation types; nature is one of the five natures, padded to 10 characters.
CREATE TABLE typop (
    type_operation TEXT(4) COLLATE NOCASE NOT NULL CHECK(length(type_operation) <= 4),
    libelle_typop TEXT(20) COLLATE NOCASE CHECK(length(libelle_typop) <= 20),
    "code_pièce" BOOLEAN DEFAULT 0 CHECK(typeof("code_pièce") IN ('integer', 'null')),
    type_piece TEXT(10) COLLATE NOCASE CHECK(length(type_piece) <= 10),
    ajoute BOOLEAN DEFAULT 0 CHECK(typeof(ajoute) IN ('integer', 'null')),
    nature TEXT(10) COLLATE NOCASE CHECK(length(nature) <= 10),
    PRIMARY KEY (type_operation)
);

CREATE TABLE typind (
    type_individu TEXT(2) COLLATE NOCASE NOT NULL CHECK(length(type_individu) <= 2),
    libelle_typind TEXT(30) COLLATE NOCASE CHECK(length(libelle_typind) <= 30),
    sous_traitant BOOLEAN DEFAULT 0 CHECK(typeof(sous_traitant) IN ('integer', 'null')),
    PRIMARY KEY (type_individu)
);

CREATE TABLE typproj (
    type_de_projet TEXT(2) COLLATE NOCASE NOT NULL CHECK(length(type_de_projet) <= 2),
    libelle_typproj TEXT(30) COLLATE NOCASE CHECK(length(libelle_typproj) <= 30),
    cpt_vente TEXT(8) COLLATE NOCASE CHECK(length(cpt_vente) <= 8),
    PRIMARY KEY (type_de_projet)
);

CREATE TABLE typfrais (
    type_de_frais TEXT(4) COLLATE NOCASE NOT NULL CHECK(length(type_de_frais) <= 4),
    libelle_frais TEXT(30) COLLATE NOCASE CHECK(length(libelle_frais) <= 30),
    PRIMARY KEY (type_de_frais)
);

CREATE TABLE typdonn (
    type_donneur TEXT(6) COLLATE NOCASE NOT NULL CHECK(length(type_donneur) <= 6),
    libelle_typdon TEXT(30) COLLATE NOCASE CHECK(length(libelle_typdon) <= 30),
    PRIMARY KEY (type_donneur)
);

CREATE TABLE typcontact (
    type_contact TEXT(6) COLLATE NOCASE NOT NULL CHECK(length(type_contact) <= 6),
    libelle_typcon TEXT(30) COLLATE NOCASE CHECK(length(libelle_typcon) <= 30),
    PRIMARY KEY (type_contact)
);

CREATE TABLE titres (
    titre TEXT(4) COLLATE NOCASE NOT NULL CHECK(length(titre) <= 4),
    libelle_titre TEXT(20) COLLATE NOCASE CHECK(length(libelle_titre) <= 20),
    PRIMARY KEY (titre)
);

CREATE TABLE formes (
    forme TEXT(6) COLLATE NOCASE NOT NULL CHECK(length(forme) <= 6),
    libelle_forme TEXT(30) COLLATE NOCASE CHECK(length(libelle_forme) <= 30),
    pour_societe BOOLEAN DEFAULT 0 CHECK(typeof(pour_societe) IN ('integer', 'null')),
    pour_donneur BOOLEAN DEFAULT 0 CHECK(typeof(pour_donneur) IN ('integer', 'null')),
    PRIMARY KEY (forme)
);

CREATE TABLE regroupements (
    code_regroup TEXT(6) COLLATE NOCASE NOT NULL CHECK(length(code_regroup) <= 6),
    libelle_regroup TEXT(30) COLLATE NOCASE CHECK(length(libelle_regroup) <= 30),
    PRIMARY KEY (code_regroup)
);

CREATE TABLE taches (
    tache TEXT(8) COLLATE NOCASE NOT NULL CHECK(length(tache) <= 8),
    libelle TEXT(30) COLLATE NOCASE CHECK(length(libelle) <= 30),
    PRIMARY KEY (tache)
);

CREATE TABLE famprod (
    famille_prod TEXT(4) COLLATE NOCASE NOT NULL CHECK(length(famille_prod) <= 4),
    libelle_fam TEXT(30) COLLATE NOCASE CHECK(length(libelle_fam) <= 30),
    PRIMARY KEY (famille_prod)
);

CREATE TABLE produits (
    produit TEXT(4) COLLATE NOCASE NOT NULL CHECK(length(produit) <= 4),
    libelle_prod TEXT(30) COLLATE NOCASE CHECK(length(libelle_prod) <= 30),
    famille_prod TEXT(4) COLLATE NOCASE CHECK(length(famille_prod) <= 4),
    PRIMARY KEY (produit)
);

-- Working capacity of each month of a year, in the firm's time unit.
CREATE TABLE calendrier (
    annee TEXT(4) COLLATE NOCASE NOT NULL CHECK(length(annee) <= 4),
    capacite1 DOUBLE CHECK(typeof(capacite1) IN ('integer', 'real', 'null')),
    capacite2 DOUBLE CHECK(typeof(capacite2) IN ('integer', 'real', 'null')),
    capacite3 DOUBLE CHECK(typeof(capacite3) IN ('integer', 'real', 'null')),
    capacite4 DOUBLE CHECK(typeof(capacite4) IN ('integer', 'real', 'null')),
    capacite5 DOUBLE CHECK(typeof(capacite5) IN ('integer', 'real', 'null')),
    capacite6 DOUBLE CHECK(typeof(capacite6) IN ('integer', 'real', 'null')),
    capacite7 DOUBLE CHECK(typeof(capacite7) IN ('integer', 'real', 'null')),
    capacite8 DOUBLE CHECK(typeof(capacite8) IN ('integer', 'real', 'null')),
    capacite9 DOUBLE CHECK(typeof(capacite9) IN ('integer', 'real', 'null')),
    capacite10 DOUBLE CHECK(typeof(capacite10) IN ('integer', 'real', 'null')),
    capacite11 DOUBLE CHECK(typeof(capacite11) IN ('integer', 'real', 'null')),
    capacite12 DOUBLE CHECK(typeof(capacite12) IN ('integer', 'real', 'null')),
    PRIMARY KEY (annee)
);

-- Display labels of columns for the search and selection dialogs; no key: the dictionary
-- window rewrites a table's rows as one set.
CREATE TABLE dico (
    "table" TEXT(16) COLLATE NOCASE CHECK(length("table") <= 16),
    colonne TEXT(16) COLLATE NOCASE CHECK(length(colonne) <= 16),
    libelle TEXT(30) COLLATE NOCASE CHECK(length(libelle) <= 30)
);

-- Lookups, reference checks and analyses.
CREATE INDEX idx_donneurs_societe ON donneurs (societe);
CREATE INDEX idx_donneurs_code_regroup ON donneurs (code_regroup);
CREATE INDEX idx_individus_societe ON individus (societe);
CREATE INDEX idx_individus_type_individu ON individus (type_individu);
CREATE INDEX idx_repertorier_contact ON repertorier (contact);
CREATE INDEX idx_repertorier_donneur ON repertorier (donneur);
CREATE INDEX idx_projets_donneur ON projets (donneur);
CREATE INDEX idx_projets_type_de_projet ON projets (type_de_projet);
CREATE INDEX idx_projets_responsable ON projets (responsable);
CREATE INDEX idx_projets_individu ON projets (individu);
CREATE INDEX idx_projets_produit ON projets (produit);
CREATE INDEX idx_affecter_individu_projet ON affecter (individu, projet);
CREATE INDEX idx_affecter_projet ON affecter (projet);
CREATE INDEX idx_associer_individu_projet ON associer (individu, projet);
CREATE INDEX idx_associer_projet ON associer (projet);
CREATE INDEX idx_budgets_projet_tache ON budgets (projet, TACHE);
CREATE UNIQUE INDEX idx_echeances_projet_date_echeance ON echeances (projet, date_echeance);
CREATE INDEX idx_echeances_date_echeance ON echeances (date_echeance);
CREATE INDEX idx_abonnement_projet ON abonnement (projet);
CREATE INDEX idx_travailler_individu_date_travail ON travailler (individu, date_travail);
CREATE INDEX idx_travailler_projet_date_travail ON travailler (projet, date_travail);
CREATE INDEX idx_travailler_donneur ON travailler (donneur);
CREATE INDEX idx_debourser_individu_date_debours ON debourser (individu, date_debours);
CREATE INDEX idx_debourser_projet_date_debours ON debourser (projet, date_debours);
CREATE INDEX idx_debourser_type_de_frais ON debourser (type_de_frais);
CREATE INDEX idx_operations_no_piece_societe ON operations (no_piece, societe);
CREATE INDEX idx_operations_projet_date_operation ON operations (projet, date_operation);
CREATE INDEX idx_operations_societe ON operations (societe);
CREATE INDEX idx_operations_type_operation ON operations (type_operation);
CREATE INDEX idx_factures_societe_date_piece ON factures (societe, date_piece);
CREATE INDEX idx_factures_donneur ON factures (donneur);
CREATE INDEX idx_produits_famille_prod ON produits (famille_prod);
CREATE INDEX idx_dico_table_colonne ON dico ("table", colonne);
-- Reference checks of the code tables (a code named elsewhere is not deleted).
CREATE INDEX idx_societes_forme ON societes (forme);
CREATE INDEX idx_donneurs_forme ON donneurs (forme);
CREATE INDEX idx_donneurs_type_donneur ON donneurs (type_donneur);
CREATE INDEX idx_individus_titre ON individus (titre);
CREATE INDEX idx_contacts_titre ON contacts (titre);
CREATE INDEX idx_contacts_type_contact ON contacts (type_contact);
CREATE INDEX idx_repertorier_type_contact ON repertorier (type_contact);
CREATE INDEX idx_budgets_tache ON budgets (TACHE);
CREATE INDEX idx_travailler_tache ON travailler (TACHE);
CREATE INDEX idx_projets_famille_prod ON projets (famille_prod);
