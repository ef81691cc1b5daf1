/*
 * Supplies the wording of the editor's help panel as one constant string, which Lbase copies into
 * its panel when the Help button opens it.
 */
#include "database/editor_help_text.h"

namespace numira {

std::string_view EditorHelpText() {
  // Adjacent literals are joined with nothing between them, so a piece that ends in mid-sentence
  // needs its own trailing blank: without it "they are " and "different." would run together.
  static constexpr std::string_view kText =
      "                       Start a new File\r\n\r\n"
      "Input boxes have yellow background. In Title box type the lottery name.\r\n\r\n"
      "Type over the pre-programmed 6 and 49 numbers with those of your lottery if they are "
      "different.\r\n\r\n"
      "Type in starting date, press <Enter> to move to next column. Type in numbers until all "
      "columns filled.\r\n\r\n"
      "Click 'Add Record' button, record will be moved to the Database and numbers "
      "counted.\r\n\r\n"
      "New date auto generated 7 days after date in previous record. If your draw is other than "
      "weekly, Type in the date.\r\n\r\n"
      "Click 'Graph' for chart of numbers.\r\n\r\n"
      "Click 'Delete All' to delete database file from memory.\r\n\r\n"
      "Click 'Correct Record', enter the record Date, record will be shown in top line, make "
      "changes, click 'Add Record'.\r\n\r\n"
      "How many times a number appears in Database will show under its number in 'Distribution "
      "of Numbers in Database' grid.\r\n\r\n"
      "To save your database file return to main menu and click on 'Save File to Disk'.\r\n\r\n"
      "Load the Sample.LOT file with 'Load a File from Disk' and try out all the features.\r\n\r\n"
      "For more detailed information press F1.\r\n\r\n"
      "                                     End";
  // The view points at static storage, so it stays valid after the call and the caller has nothing
  // to free.
  return kText;
}

}  // namespace numira
