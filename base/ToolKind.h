#pragma once
// Which program runs this code; the tool name, the database-only features and
// the layer count of the view masks depend on it. The program's start-up sets
// it once; until then it is ThisProgram.
enum class ToolKind : int {
    DatabaseEdition = 0,
    ThisProgram = 1,
    Further = 4,
    // Any kind not named above takes the program file's title as its tool
    // name; this one is kept for a program built on the same application
    // object without a kind of its own.
    NamedByProgramFile = 5,
};

ToolKind getToolKind();
void setToolKind(ToolKind kind);

// Sets a kind for the life of a scope and puts the previous one back.
class ToolKindScope {
public:
    explicit ToolKindScope(ToolKind kind) : m_previous(getToolKind()) { setToolKind(kind); }
    ~ToolKindScope() { setToolKind(m_previous); }
    ToolKindScope(const ToolKindScope&) = delete;
    ToolKindScope& operator=(const ToolKindScope&) = delete;

private:
    ToolKind m_previous;
};
