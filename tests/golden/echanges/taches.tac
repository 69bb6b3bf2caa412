DIVERS	Divers	
REVUE	Revue des comptes	
