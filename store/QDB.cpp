// Scaffolding until the record store is written.
