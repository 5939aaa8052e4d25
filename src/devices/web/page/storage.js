// The folder of the stored table lives in this IndexedDB database. Opening it takes a
// good part of a first visit's start, so it starts now, before the program is fetched
// and compiled; the storage takes the open connection (library_kalvora.js).
KalvoraPage.storage = (function () {
  var s = { name: '/kalvora', version: 21, store: 'FILE_DATA', db: null, done: false, waiting: [] };
  function finish(db) {
    s.db = db;
    s.done = true;
    s.waiting.splice(0).forEach(function (f) { f(db); });
  }
  s.whenOpen = function (f) {
    if (s.done) f(s.db); else s.waiting.push(f);
  };
  try {
    var request = indexedDB.open(s.name, s.version);
    request.onupgradeneeded = function () {
      var db = request.result;
      var store = db.objectStoreNames.contains(s.store) ? request.transaction.objectStore(s.store)
                                                        : db.createObjectStore(s.store);
      if (!store.indexNames.contains('timestamp'))
        store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { finish(request.result); };
    request.onerror = function (e) { e.preventDefault(); finish(null); };
  } catch (e) {
    finish(null);
  }
  return s;
})();
