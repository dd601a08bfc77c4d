// The delimited file format: records read from a text file and written back with fields appended.
#ifndef LUMODB_CONVERT_RECORD_FORMAT_H
#define LUMODB_CONVERT_RECORD_FORMAT_H
#endif
