// Empty: the object library of this file only makes the test programs' precompiled header.
