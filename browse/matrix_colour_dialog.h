// K_BRWMATRIXCOLOR: the dialog in which the user sets the six colours of the worked/confirmed
// matrices, three pairs of text and background colour shown as samples, each changed through
// the colour-pair dialog. OK writes all six keys into the matrix section of the layout file;
// any other way out writes nothing. The dialog never touches a grid: the caller rebuilds its
// matrix from the section afterwards. Modal. GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browse/colour_rows.h"
#include "browse/matrix_colour_dialog_vo.h"
#include "platform/gui/window_handle.h"

namespace framework {
class INIFILE;
}

namespace browse {

class K_BRWMATRIXCOLOR : public K_BRWMATRIXCOLOR_VO {
 public:
  explicit K_BRWMATRIXCOLOR(gui::Window* owner);
  ~K_BRWMATRIXCOLOR() override;
  xbase::Symbol className() const override;

  void SETINI(std::string file) { file_ = std::move(file); }
  void SETSECTION(std::string section) { section_ = std::move(section); }
  // Kept only, as the callers hand it in.
  void SETWINDOW(gui::Window* window);
  // Opens the layout file and loads the section's colours (GETBRWMATRIXCOLOR); a confirmed
  // pair stored as black on black gives the dialog's start colours instead.
  void READINI();

  void KCONFIRMEDPB() { editRow(1); }
  void KWORKEDPB() { editRow(2); }
  void KNEWPB() { editRow(3); }
  void SETFBCOLOR(const std::array<std::uint32_t, 6>& pair) { rows_.setPair(pair); }
  // OK: write, close.
  void KFCSAVEPB();

  const ColourRows& rows() const { return rows_; }

  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  void editRow(int row) { rows_.edit(*this, layout(), row); }

  ColourRows rows_;
  std::string file_;
  std::string section_;
  std::unique_ptr<framework::INIFILE> ini_;  // opened by READINI, kept for OK
  gui::Handle window_ = gui::kNoHandle;      // the calling window, kept unused
};

// The opening protocol of a matrix window's _BRWQSLMATRIXCOLOR: the dialog on the active
// configuration's layout file for `section` (kQslMatrixSection or kDxccMatrixSection), shown
// modally. Returns when it has closed; the caller then rebuilds its grid from the section.
void OPENBRWMATRIXCOLOR(gui::Window& owner, std::string_view section);

}  // namespace browse
