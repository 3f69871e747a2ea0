/*
 * Describes the page that asks for the input, definition and output file names, as a constant
 * table, and builds the page from it. The base class does all the work at run time: the
 * constructor passes it kLayout, the hyperlabel name and the wish that Enter move the focus.
 */
#include "import/layouts/tabqsoimportfilenames_vo.h"

#include "import/layouts/layout_rows.h"

namespace qsoimport {
namespace {
namespace tabqsoimportfilenames_vo {

// The three browse buttons share text number, caption and font, so they differ only in name, id
// and place.
constexpr gui::ControlSpec browse(std::string_view name, int id, gui::Rect dlu) {
  return gui::control_rows::pushButton(name, id, dlu, 2018, "Durchsuchen",
                                       {.style = gui::BS_PUSHBUTTON, .font = kBoldFont});
}

// Each label ends where its edit begins, as 67 + 13 = 80 for the definition file, and each edit
// ends at x 66 + 187 = 253, where its button starts. Moving one of the three means moving the
// others. The edits take up to 200 characters and have no picture.
constexpr gui::ControlSpec kControls[] = {
    edit("SLEQSOIMPINPUTFILE", 100, {66, 36, 187, 13}, 200, "", "Input file name"),
    edit("SLEQSOIMPDEFFILE", 101, {66, 80, 187, 12}, 200, "", "Definition file name"),
    edit("SLEQSOIMPOUTPUTFILE", 102, {66, 123, 187, 12}, 200, "", "Output file name"),
    label("QSOIMPINFILETXT", 103, {66, 24, 134, 12}, 2015, "Input File Name"),
    label("QSOIMPDEFFILETXT", 104, {66, 67, 134, 13}, 2016, "Definition File Name"),
    label("QSOIMPOUTFILETXT", 105, {66, 110, 134, 13}, 2014, "Output Name"),
    frame("GROUPBOX1", 106, {46, 12, 287, 148}, 2017, "File names", true),
    browse("QSOIMPINFILEPB", 107, {253, 36, 60, 13}),
    browse("QSOIMPDEFFILEPB", 108, {253, 80, 60, 12}),
    browse("QSOIMPOUTFILEPB", 109, {253, 123, 60, 12}),
};

constexpr gui::LayoutSpec kLayout{.name = "tabQsoImportFileNames_vo",
                                  .dlu = {382, 177},
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace tabqsoimportfilenames_vo
}  // namespace

const gui::LayoutSpec& fileNamesLayout() {
  return tabqsoimportfilenames_vo::kLayout;
}

TABQSOIMPORTFILENAMES_VO::TABQSOIMPORTFILENAMES_VO(gui::Window* owner, int /*id*/,
                                                   table::DbServer* server, xbase::Value /*extra*/)
    : ImportPageVo(owner, tabqsoimportfilenames_vo::kLayout, "TABQSOIMPORTFILENAMES_VO", true,
                   server) {}

xbase::Symbol TABQSOIMPORTFILENAMES_VO::className() const {
  static const xbase::Symbol name("TABQSOIMPORTFILENAMES_VO");
  return name;
}

// The name given here is the same as in className() and in the hyperlabel; change them together.
void defineFileNamesLayout() {
  defineImportLayout<TABQSOIMPORTFILENAMES_VO>("TABQSOIMPORTFILENAMES_VO", "TABWINDOW",
                                               tabqsoimportfilenames_vo::kLayout);
}

}  // namespace qsoimport
