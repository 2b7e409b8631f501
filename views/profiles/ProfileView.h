#pragma once
// The views of a profile buffer node: a grid with one header row (texts
// drawn upwards) and one row per profile entry, and an Export button.
// ProfileView turns the model's value text into the grid and back; the
// header cells of active columns carry the active colour, painted from
// the active-flags text after every value, so that applying the view gives
// each capture object back the Active flag it had.
//
// What went wrong while the rows were built (or why the periodic filter was
// not used) is shown in a line under the grid, so that a failed build never
// passes for an empty profile.
#include <cstdint>
#include <memory>
#include <optional>

#include "ui/Controls.h"
#include "ui/Painter.h"
#include "views/framework/GroupView.h"
#include "views/profiles/LoadProfileGrid.h"

class ProfileModel;

class ProfileView : public GroupView, public LoadProfileSource {
public:
    static constexpr ui::Color kActiveColour{0, 150, 0, 255};
    static constexpr int kGridId = 9;
    static constexpr int kExportId = 20;
    static constexpr int kNoticeId = 26;
    static constexpr int kHintBufferRead = 7;
    // Profiles with more rows than this fill the grid under the status
    // dialog, which can cancel the fill.
    static constexpr int kProgressRows = 2000;

    ProfileView();
    ~ProfileView() override;

    CString getValueString() const override;
    void setValueString(const CString& value) override;
    // Tells the parent that the selection changed (posted, no wait cursor).
    virtual void notifyParent();
    using ui::Window::notifyParent;

    void setActiveFlags(const CString& flags) { m_activeFlags = flags; }
    const CString& getActiveFlags() const { return m_activeFlags; }
    void setHeaderFont(const ui::Font& font) { m_headerFont = font; }
    const ui::Font* getHeaderFont() const { return m_headerFont ? &*m_headerFont : nullptr; }
    LoadProfileGridCtrl* grid() const { return m_grid; }
    ui::Button* exportButton() const { return m_export; }
    ui::Static* noticeLine() const { return m_notice; }
    ProfileModel* profileModel() const;

    // The first output column of the column's group.
    int getGroupStart(int column) const;

    // LoadProfileSource
    std::uint16_t viewTypeCode() const override;
    MorivaPart* getProfilePart() const override;
    int getColumnMapEntry(int column) const override { return getGroupStart(column); }
    int getColumnMapSize() const override;

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    bool onNotify(const ui::Notification& n) override;

    // The Export button: file dialog, progress, failure shown.
    void exportProfile();

    // The grey of a header cell by its group (192 for a plain column).
    int headerShade(int column) const;
    // The width of a column by the kind of its capture object.
    int columnWidth(int column) const;

protected:
    // The grid's window (bottom edge 100 below rect's), a child of the view.
    bool createGrid(const ui::Rect& rect, ui::Window* parent, int controlId);
    // The Export button and, left of it, the notice line.
    void createExportRow(const ui::Rect& buttonRect);
    void refresh() override;
    // The masks, then the caption, as every refresh sets them.
    void refreshAccess();
    void refreshCaption();
    // The failure or filter notice of the last rows built.
    void showBuildNotice();
    // The value the model gives for the current refresh.
    virtual CString modelValue() const;

    // Rows are asked for and the grid rebuilt only while it is set.
    mutable bool m_rows = true;
    int m_hintId = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    // False when the view went while the fill waited for the status dialog.
    bool rebuildGrid(const CString& table);
    void paintActiveHeaders();

    class ColumnPrompts;
    std::unique_ptr<ColumnPrompts> m_prompts;
    LoadProfileGridCtrl* m_grid = nullptr;
    ui::Button* m_export = nullptr;
    ui::Static* m_notice = nullptr;
    std::optional<ui::Font> m_headerFont;
    CString m_activeFlags;
    CString m_lastTable;
    CString m_fillNotice;
    bool m_filling = false;
};

// The view of the generic profiles (view type code 21).
class GenericProfileView : public ProfileView {
public:
    GenericProfileView(NodeModel* model, ui::Window* parent);
    ~GenericProfileView() override;
    void setValueString(const CString& value) override;
    int getMarginX() const override { return 15; }
    int getHeight() const override { return 600; }
};

// The header font of both profile views: Arial, text upwards.
ui::Font profileHeaderFont();
// Registers GenericProfileView and LoadProfileView with the view factory.
void registerProfileViews();
