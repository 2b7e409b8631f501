#pragma once
// The program's tool kind, set once at start-up: 1 for this program, 0 for
// the database edition, 4 for a further kind, other values from the command
// line. Until start-up sets it, it is 1.
int getToolKind();
void setToolKind(int kind);
