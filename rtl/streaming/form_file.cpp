#include "rtl/streaming/form_file.h"

#include "rtl/classes/file_stream.h"
#include "rtl/streaming/reader.h"
#include "rtl/streaming/writer.h"

namespace rtl {

void WriteComponent(TStream& Stream, TComponent* Root, TComponent* AncestorRoot) {
  TWriter(Stream).WriteDescendent(Root, AncestorRoot);
}

TComponent* ReadComponent(TStream& Stream, TComponent* Root) {
  return TReader(Stream).ReadRootComponent(Root);
}

void SaveComponentToFile(const String& FileName, TComponent* Root, TComponent* AncestorRoot) {
  TReplacingFileStream file(FileName);
  WriteComponent(file, Root, AncestorRoot);
  file.Commit();
}

TComponent* LoadComponentFromFile(const String& FileName, TComponent* Root) {
  TFileStream file(FileName, fmOpenRead);
  return ReadComponent(file, Root);
}

}  // namespace rtl
