#pragma once
// Puts the service documents into the program: its template makes them,
// a document's own close goes through the program's close path, and the
// documents library reaches the program through its document shell.
class Quorla;

void installDeviceDocuments(Quorla& app);
