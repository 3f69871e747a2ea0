/* The C interface between the report kit and its function libraries (shared objects listed in
 * RPWIN.INI [FunctionLibs]). A library exports:
 *
 *   const char* const* rpFunctionList(void);
 *     The signatures it offers, "Name(c,n)" (c text, n number, d date, l logical, x any), ended
 *     by a null pointer. The list stays valid while the library is loaded.
 *
 *   int Name(const RpValue* args, int count, RpValue* result);
 *     One export per signature, under the signature's name. `count` arguments as the expression
 *     gave them (missing ones are RP_NIL); the function fills `result` and returns 0, or returns
 *     non-zero for a failure the report shows as an argument error. Texts are UTF-8; a result
 *     text must stay valid until the library's next call. Dates are "YYYYMMDD" texts.
 *
 * Everything is called on the GUI thread.
 */
#ifndef VELMAR_PLATFORM_REPORT_FUNCTION_ABI_H_
#define VELMAR_PLATFORM_REPORT_FUNCTION_ABI_H_

#ifdef __cplusplus
extern "C" {
#endif

enum RpType { RP_NIL = 0, RP_TEXT = 1, RP_NUMBER = 2, RP_DATE = 3, RP_LOGICAL = 4 };

typedef struct RpValue {
  int type;         /* RpType */
  const char* text; /* RP_TEXT, RP_DATE */
  double number;    /* RP_NUMBER */
  int logical;      /* RP_LOGICAL: 0 or 1 */
} RpValue;

typedef const char* const* (*RpFunctionListFn)(void);
typedef int (*RpFunctionFn)(const RpValue* args, int count, RpValue* result);

#ifdef __cplusplus
}
#endif

#endif /* VELMAR_PLATFORM_REPORT_FUNCTION_ABI_H_ */
