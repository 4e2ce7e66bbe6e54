// The edition of a page made without a compiler, written here by the tool
// that makes it (import/webpage.cc); console/web/records_filled.cc reads it.
var tickerlookupedition = "@EDITION@";
