// Report function libraries for the plug-in tests: built once with every function list
// (RP_TEST_LIST selects it), each as its own shared object.
#include <cctype>
#include <string>

#include "platform/report/function_abi.h"

namespace {
std::string result;
}

extern "C" {

#if RP_TEST_LIST != 0
const char* const* rpFunctionList(void) {
#if RP_TEST_LIST == 1
  static const char* const list[] = {"RpTestUpper(c)", "RpTestTwice(n,x)", nullptr};
#elif RP_TEST_LIST == 2
  static const char* const list[] = {"RpTestUpper(c)", "RpTestMissing(c)", nullptr};
#else
  static const char* const list[] = {"RpTestUpper(c;c)", nullptr};
#endif
  return list;
}
#endif

int RpTestUpper(const RpValue* args, int count, RpValue* out) {
  if (count < 1 || args[0].type != RP_TEXT) return 1;
  result = args[0].text;
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  out->type = RP_TEXT;
  out->text = result.c_str();
  return 0;
}

int RpTestTwice(const RpValue* args, int count, RpValue* out) {
  out->type = RP_NUMBER;
  out->number = count > 0 && args[0].type == RP_NUMBER ? 2 * args[0].number : -1;
  return 0;
}
}
