// Runs inside tidelines.js before the program: the program's options from the
// page's query string, the data folder kept in the page's IndexedDB, and the
// program's lines kept for the page (and for the browser tests).
Module["arguments"] = (function () {
    var query = location.search.substring(1);
    if (query === "") {
        return [];
    }
    return query.split("&").map(function (word) {
        return decodeURIComponent(word.replace(/\+/g, " "));
    });
})();

Module["lines"] = [];
Module["print"] = function (text) {
    Module["lines"].push(text);
    console.log(text);
};
Module["printErr"] = function (text) {
    Module["lines"].push(text);
    console.warn(text);
};

// The progress and preferences live in /data, copied from IndexedDB before the
// program starts and back after each write.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    ENV["TIDELINES_DATA_DIR"] = "/data";
    addRunDependency("tidelines-data");
    FS.syncfs(true, function (error) {
        if (error) {
            console.warn("tidelines: the saved progress could not be read: " + error);
        }
        removeRunDependency("tidelines-data");
    });
});

// One copy at a time; writes during a copy ask for one more.
Module["persisting"] = false;
Module["persistAgain"] = false;
Module["persisted"] = 0;
Module["persistData"] = function () {
    if (Module["persisting"]) {
        Module["persistAgain"] = true;
        return;
    }
    Module["persisting"] = true;
    FS.syncfs(false, function (error) {
        Module["persisting"] = false;
        if (error) {
            console.warn("tidelines: the progress could not be saved: " + error);
        } else {
            Module["persisted"]++;
        }
        if (Module["persistAgain"]) {
            Module["persistAgain"] = false;
            Module["persistData"]();
        }
    });
};
