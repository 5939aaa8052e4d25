// Where the current folder's files last: a host's own disk needs nothing more, while
// storage kept elsewhere (the browser's) is told when files change and takes part in
// every file lock. The program's entry installs the storage it plays on.
#pragma once

class Storage {
 public:
  virtual ~Storage() = default;

  // Files in the current folder were written: make them lasting now.
  virtual void FilesChanged() {}

  // Around every lock on a file of the current folder (files/filelock.h): storage that
  // other instances share (browser tabs) takes its own lock on it and brings the
  // folder up to date from it, then lets it go.
  virtual void LockFiles(bool exclusive) { (void)exclusive; }
  virtual void UnlockFiles() {}
};

// Installs the storage every later file operation tells (not owned); nullptr puts back
// the host's disk, which needs telling nothing.
void UseStorage(Storage* storage);
Storage& CurrentStorage();
